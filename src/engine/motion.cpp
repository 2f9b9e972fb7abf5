/*
 * Works out a layer's placement on a picture, and a box that holds it over its whole movement. A
 * placement is built in two steps: the picture number sets the keyed and waving properties, then
 * the clock's movements are added on top. The box comes from the range of each property, not from
 * trying every picture, so it may be larger than needed. Nothing here keeps state between calls.
 */
#include "engine/motion.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vandrel {
namespace {

double bounce(double t) {
    const auto arc = [t](double middle, double top) { return 7.5625 * (t - middle) * (t - middle) + top; };
    if (t < 1 / 2.75) return arc(0, 0);
    if (t < 2 / 2.75) return arc(1.5 / 2.75, 0.75);
    if (t < 2.5 / 2.75) return arc(2.25 / 2.75, 0.9375);
    return arc(2.625 / 2.75, 0.984375);
}

double eased(Ease ease, double t) {
    switch (ease) {
    case Ease::smooth: return t * t * (3 - 2 * t);
    case Ease::linear: return t;
    case Ease::in: return t * t;
    case Ease::out: return t * (2 - t);
    // Runs past the end before it settles: the peak is about 1.10, near t = 0.58. The margin in
    // span_of must cover it.
    case Ease::back: return 1 + (t - 1) * (t - 1) * (2.7 * (t - 1) + 1.7);
    case Ease::bounce: return bounce(t);
    // The old value stays until the next key's own picture, where it jumps.
    case Ease::hold: return 0;
    }
    return t;
}

struct Span {
    double least;
    double most;
};

// Every value that a motion gives a property lies in this span.
Span span_of(const Motion& motion, Property property) {
    constexpr double endless = 1e7;
    constexpr double overshoot = 0.11;

    Span span{motion.rest.*property, motion.rest.*property};
    for (const Track& track : motion.tracks) {
        if (track.property != property) continue;
        for (const Track::Key& key : track.keys) {
            const double extra = key.ease == Ease::back ? overshoot : 0;
            // The margin is taken from the widest distance so far, whichever key came before. From
            // 0 to a key of 10 with this ease, the most becomes 11.1, and the true peak is just
            // under 11.
            span = {std::min(span.least, key.value - extra * (span.most - key.value)),
                    std::max(span.most, key.value + extra * (key.value - span.least))};
        }
    }
    for (const auto* list : {&motion.waves, &motion.ambient}) {
        for (const Oscillation& moving : *list) {
            if (moving.property != property) continue;
            const bool drifts = moving.kind == Oscillation::Kind::drift;
            // A drift stays within one period either side of zero. Without a period it never
            // starts over, so a huge reach stands in for it.
            const double reach = std::abs(!drifts ? moving.size : moving.period != 0 ? moving.period : endless);
            span = {span.least - reach, span.most + reach};
        }
    }
    return span;
}

} // namespace

double Track::at(int picture) const {
    // Needs at least one key, in order of picture. Before the first key its value holds, and after
    // the last key that one's does.
    const auto next = std::find_if(keys.begin(), keys.end(), [&](const Key& key) { return key.picture > picture; });
    if (next == keys.begin()) return next->value;
    const Key& last = *(next - 1);
    if (next == keys.end()) return last.value;
    const double t = static_cast<double>(picture - last.picture) / (next->picture - last.picture);
    // The ease belongs to the key being approached. From 0 on picture 1 to 8 on picture 5, smooth,
    // picture 2 has t = 0.25 and gives 1.25.
    return last.value + (next->value - last.value) * eased(next->ease, t);
}

double Oscillation::at(double time) const {
    if (kind == Kind::drift) return period != 0 ? std::fmod(size * time, period) : size * time;
    return size * std::sin(2 * std::numbers::pi * (time / period + phase));
}

void Motion::animate(Placement& placement, int picture) const {
    // Waves are added, so their properties must go back to rest first or they would pile up from
    // call to call. A track on the same property then replaces that base.
    for (const Oscillation& wave : waves) placement.*wave.property = rest.*wave.property;
    for (const Track& track : tracks) placement.*track.property = track.at(picture);
    for (const Oscillation& wave : waves) placement.*wave.property += wave.at(picture - 1);
}

Placement Motion::at(int picture) const {
    Placement placement = rest;
    animate(placement, picture);
    return placement;
}

// Adds to what is there, so it needs a placement without the last clock's share in it.
void Motion::add_ambient(Placement& placement, long clock) const {
    for (const Oscillation& moving : ambient) placement.*moving.property += moving.at(static_cast<double>(clock));
}

Rect Motion::sweep(const Rect& box) const {
    const Span across = span_of(*this, &Placement::scale_x);
    const Span down = span_of(*this, &Placement::scale_y);
    Rect swept;
    // Scaling is linear, so the four pairs of extremes bound every scale in between, mirrored ones
    // too.
    for (const double scale_x : {across.least, across.most}) {
        for (const double scale_y : {down.least, down.most}) {
            swept = swept.united(Transform::placed({}, scale_x, scale_y).apply(box));
        }
    }
    if (swept.empty()) swept = box;
    if (swept.empty()) return {};

    if (const Span turn = span_of(*this, &Placement::rotation); turn.least == turn.most) {
        swept = Transform::placed({}, 1, 1, turn.least).apply(swept);
    } else {
        // When the angle varies, a square round the origin holds every turn. A box that reaches 3
        // across and 4 down has its farthest corner at 5, so the square runs from -5 to 5.
        swept = Rect{}.grown(std::hypot(std::max(-swept.x, swept.right()), std::max(-swept.y, swept.bottom())));
    }
    const Span x = span_of(*this, &Placement::x);
    const Span y = span_of(*this, &Placement::y);
    // With x between 10 and 30, a box from 0 to 5 becomes one from 10 to 35.
    return {swept.x + x.least, swept.y + y.least, swept.width + x.most - x.least, swept.height + y.most - y.least};
}

} // namespace vandrel
