/*
 * Answers where the art lies and what a picture holds: how a drawing stretches, which copies of a
 * repeated layer reach a box, and which layers and bounds a picture has. The questions about one
 * picture's layers go through runs_, so sort_layers must have run first. The runs point into the
 * clip's own layers, so that vector must not grow afterwards.
 */
#include "engine/clip.hpp"

#include <algorithm>
#include <cmath>

namespace vandrel {
namespace {

// Moves one coordinate of a drawing of length `from` to where it lies at length `to`.
double stretch(double at, double from, double to, double rim) {
    // The rims keep their size unless they would take more than the new length. With rim 10, going
    // from 100 to 200, 5 stays 5, 95 becomes 195 and 50 becomes 10 + 40 * 180 / 80 = 100. At
    // length 12 each rim shrinks to 6, and 5 becomes 3.
    const double new_rim = std::min(rim, to / 2);
    if (rim > 0 && at <= rim) return at * new_rim / rim;
    if (rim > 0 && at >= from - rim) return to - (from - at) * new_rim / rim;
    return new_rim + (at - rim) * (to - 2 * new_rim) / (from - 2 * rim);
}

// The first and last of a row of copies that reach from `from` to `to`. An open end lets the row go on that way.
std::pair<int, int> copies_between(double from, double to, double step, int count, OpenEnds open) {
    // Without a step the copies all lie in one place, so each of them counts, and the division
    // below is avoided.
    if (step == 0) return {0, count - 1};
    double first = std::ceil(std::min(from / step, to / step));
    double last = std::floor(std::max(from / step, to / step));
    // A row that lies wholly outside must come out empty, with first above last: for three copies,
    // 5 to 9 becomes 3 to 2, and -9 to -5 becomes 0 to -1.
    if (!open.before) first = std::max(first, 0.0), last = std::max(last, -1.0);
    if (!open.after) first = std::min(first, 1.0 * count), last = std::min(last, count - 1.0);
    return {static_cast<int>(first), static_cast<int>(last)};
}

} // namespace

Rect Drawing::stretched(const Rect& part, double width, double height) const {
    const auto across = [&](double x) {
        // A width of 0 means not stretched. Without a slice, x is simply scaled: 30 in a box 60
        // wide lands at 10 when the width is 20.
        return width > 0 ? stretch(x, slice > 0 ? box.right() : box.width, width, slice) : x;
    };
    const auto down = [&](double y) {
        return height > 0 ? stretch(y, slice > 0 ? box.bottom() : box.height, height, slice) : y;
    };
    const Point corner{across(part.x), down(part.y)};
    // Both edges are moved and the size is taken between them, as a part that crosses a rim does
    // not scale evenly.
    return {corner.x, corner.y, across(part.right()) - corner.x, down(part.bottom()) - corner.y};
}

int Layer::inner_picture(int picture, const Placement& placement) const {
    // Age is 0 on the layer's first picture. With first 5 and phase 2, picture 10 has age 7: a
    // four-picture clip that follows shows 7 % 4 + 1 = 4, and one that runs until a stop at 6
    // shows 6. The latter needs a clip with at least one stop.
    const int age = std::max(picture - range.first + phase, 0);
    switch (timing) {
    case Timing::follow: return age % clip->pictures + 1;
    case Timing::until_stop: return std::min(age + 1, clip->stops.front());
    case Timing::rest: return std::clamp(static_cast<int>(std::floor(placement.picture + 0.5)), 1, clip->pictures);
    default: return 1;
    }
}

Rect Layer::own_box() const {
    return drawing ? drawing->stretched(drawing->box, width, height) : Rect{0, 0, width, height};
}

Rect Layer::repeated(const Rect& box) const {
    return box.united({box.x + step.x * (columns - 1), box.y + step.y * (rows - 1), box.width, box.height});
}

void Layer::for_each_copy(const Rect& box, const std::function<void(Point)>& visit, OpenEnds across,
                          OpenEnds down) const {
    if (box.empty()) return;
    const Rect& one = content_extent;
    // A copy at offset d covers one.x + d to one.right() + d, which gives these limits for d. For
    // a box from 25 to 55, content from 0 to 10 and a step of 20, they are 15 and 55, so copies 1
    // and 2 are visited.
    const auto [left, right] = copies_between(box.x - one.right(), box.right() - one.x, step.x, columns, across);
    const auto [top, bottom] = copies_between(box.y - one.bottom(), box.bottom() - one.y, step.y, rows, down);
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) visit({step.x * column, step.y * row});
    }
}

const std::vector<const Layer*>& Clip::layers_on(int picture) const {
    // The run that holds a picture is the last one that starts at or before it. Going one back is
    // valid because sort_layers makes a run at 1, and lower numbers are raised to 1.
    return std::prev(runs_.upper_bound(std::max(picture, 1)))->second;
}

void Clip::sort_layers() {
    // Every cut is made before any layer is added, or a run split later would lack layers. Layers
    // on 1-4 and 3-6 give runs at 1, 3, 5 and 7, holding the first, both, the second and none. The
    // run at last + 1 also ends the inner loop. A second call would add each layer twice.
    runs_[1];
    for (const Layer& layer : layers) {
        runs_[layer.range.first];
        runs_[layer.range.last + 1];
    }
    for (const Layer& layer : layers) {
        for (auto run = runs_.find(layer.range.first); run->first <= layer.range.last; ++run) {
            run->second.push_back(&layer);
        }
    }
}

bool Clip::stops_at(int picture) const {
    return std::binary_search(stops.begin(), stops.end(), picture);
}

std::optional<Rect> Clip::declared_bounds(int picture) const {
    std::optional<Rect> bounds;
    for (const auto& [range, box] : boxes) {
        if (range.has(picture)) bounds = box.united(bounds.value_or(Rect{}));
    }
    // Shapes count only when no box covers the picture; an empty result means that it declares
    // neither.
    if (bounds) return bounds;
    for (const auto& [range, shape] : shapes) {
        if (range.has(picture)) bounds = shape.box.united(bounds.value_or(Rect{}));
    }
    return bounds;
}

bool Clip::own_shape_contains(int picture, Point point) const {
    return std::any_of(shapes.begin(), shapes.end(), [&](const Ranged<Shape>& shape) {
        return shape.range.has(picture) && shape.value.contains(point);
    });
}

Rect Clip::extent(int picture) const {
    Rect all = declared_bounds(picture).value_or(Rect{});
    // Shapes are added again because declared_bounds leaves them out when the picture has a box.
    for (const auto& [range, shape] : shapes) {
        if (range.has(picture)) all = all.united(shape.box);
    }
    for (const Layer* layer : layers_on(picture)) all = all.united(layer->extent);
    return all;
}

Rect Clip::paint_extent(int picture) const {
    Rect all;
    for (const Layer* layer : layers_on(picture)) all = all.united(layer->extent);
    return all;
}

Rect Clip::extent() const {
    Rect all;
    for (const auto& box : boxes) all = all.united(box.value);
    for (const auto& shape : shapes) all = all.united(shape.value.box);
    for (const Layer& layer : layers) all = all.united(layer.extent);
    return all;
}

} // namespace vandrel
