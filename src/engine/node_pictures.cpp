// A node's playhead, and the children that its pictures place.

#include "engine/node.hpp"

#include "engine/stage.hpp"
#include "engine/text_field.hpp"

#include <algorithm>

namespace vandrel {

std::string_view Node::clip_name() const {
    // Without a '#', find gives npos and the whole name is kept; "door#2" gives "door".
    return clip_ ? clip_->name.substr(0, clip_->name.find('#')) : std::string_view();
}

int Node::pictures() const {
    return clip_ ? clip_->pictures : 1;
}

bool Node::has_label(std::string_view label) const {
    return clip_ && clip_->labels.contains(label);
}

// An unknown label is reported to the stage, if it listens, and show and play then leave the node
// as it is.
std::optional<int> Node::labelled(std::string_view label) const {
    if (has_label(label)) return clip_->labels.find(label)->second;
    if (stage_.on_unknown_label) stage_.on_unknown_label(*this, label);
    return std::nullopt;
}

Node& Node::show(int picture) {
    return go(picture, false);
}

Node& Node::show(std::string_view label) {
    const auto picture = labelled(label);
    return picture ? show(*picture) : *this;
}

Node& Node::play(int picture) {
    return go(picture, true);
}

Node& Node::play(std::string_view label) {
    const auto picture = labelled(label);
    return picture ? play(*picture) : *this;
}

Node& Node::play() {
    set_playing(true);
    return *this;
}

Node& Node::stop() {
    set_playing(false);
    return *this;
}

// Keeps playing_ and the stage's record of playing nodes in step, so the two must change together.
// A node with one picture, a removed one and a still one cannot be set playing.
void Node::set_playing(bool playing) {
    playing = playing && pictures() > 1 && !removed_ && !still_;
    if (playing == playing_) return;
    playing_ = playing;
    if (playing) stage_.playing_.emplace(serial_, this);
    else stage_.playing_.erase(serial_);
}

Node& Node::go(int picture, bool playing) {
    // Set before the picture is entered, so that a picture which stops the clip has the last word.
    // On the picture already shown, only the playing state changes and no hook runs.
    set_playing(playing);
    picture = std::clamp(picture, 1, pictures());
    if (picture == picture_) return *this;
    jumped_on_tick_ = stage_.ticks();
    enter(picture);
    return *this;
}

void Node::enter(int picture) {
    set_picture(picture);
    announce();
}

// Gives a new node its first picture, and all the nodes in it theirs. No hook runs until they all stand.
void Node::build(std::optional<int> picture) {
    jumped_on_tick_ = stage_.ticks();
    // With no picture given the node plays from 1; with one it stands there.
    set_playing(!picture);
    set_picture(std::clamp(picture.value_or(1), 1, pictures()));
}

void Node::set_picture(int picture) {
    // The lists are compared by address, so children are placed anew only when the picture has
    // another list, or when picture_ was still 0.
    const bool same_layers = !clip_ || (picture_ > 0 && &clip_->layers_on(picture_) == &clip_->layers_on(picture));
    picture_ = picture;
    hooks_due_ = true;
    if (!clip_) return;
    if (clip_->stops_at(picture)) set_playing(false);
    if (!same_layers) place_children();
    for (const auto& [layer, child] : placed_) {
        // Children on still layers keep the placement they have, whoever set it.
        if (layer->motion.still()) continue;
        Placement placement = child->placement();
        // Motion counts from 1 at the start of the layer's range: picture 12 in a range from 10 is
        // step 3.
        layer->motion.animate(placement, picture - layer->range.first + 1);
        child->set_placement(placement);
    }
    refile();
}

void Node::place_children() {
    // Each old child is matched at most once, by its layer or by the same clip and name, and its
    // node lives on with its state. Those left over are removed, and placed_ ends up in layer
    // order.
    std::vector<Placed> leaving = std::exchange(placed_, {});
    for (const Layer* layer : clip_->layers_on(picture_)) {
        if (layer->name.empty()) continue;
        const auto stays = std::find_if(leaving.begin(), leaving.end(), [&](const Placed& old) {
            const bool same_clip = layer->clip && old.layer->clip == layer->clip && old.layer->name == layer->name;
            return (old.layer == layer || same_clip) && !old.node->removed_;
        });
        if (stays == leaving.end()) {
            placed_.push_back({layer, &make_placed(*layer)});
            continue;
        }
        // A child on its old layer keeps its placement; only one that passes to another layer
        // takes that layer's.
        if (stays->layer != layer) stays->node->take_place(*layer);
        placed_.push_back({layer, stays->node});
        leaving.erase(stays);
    }
    for (const Placed& old : leaving) old.node->remove();
}

Node& Node::make_placed(const Layer& layer) {
    Node& child = make_child(layer.clip).set_name(layer.name);
    child.take_place(layer);
    child.visible = !layer.hidden;
    if (layer.kind == Layer::Kind::text) child.field_ = std::make_unique<TextField>(layer, stage_.library().font());
    const bool rests = layer.timing == Layer::Timing::rest;
    child.build(rests ? std::optional(static_cast<int>(layer.motion.rest.picture)) : std::nullopt);
    return child;
}

void Node::take_place(const Layer& layer) {
    set_placement(layer.motion.rest);
    tint = layer.tint;
    crop = layer.crop;
    // A layer can make the node passive but cannot undo it.
    passive = passive || layer.passive;
    for (const auto& [look, picture] : layer.looks) set_look(look, picture);
}

Placement Node::placement() const {
    return {x, y, scale_x, scale_y, rotation, alpha};
}

void Node::set_placement(const Placement& placement) {
    x = placement.x;
    y = placement.y;
    scale_x = placement.scale_x;
    scale_y = placement.scale_y;
    rotation = placement.rotation;
    alpha = placement.alpha;
}

// Runs the hooks that are due, innermost first. Any of them may jump or remove nodes.
void Node::announce() {
    // The size is read anew each round, since a hook may change placed_.
    for (std::size_t i = 0; i < placed_.size(); ++i) {
        if (placed_[i].node->hooks_due_) placed_[i].node->announce();
    }
    if (!clip_ || removed_ || still_) return;

    const Stage::Binding* binding = stage_.binding(*this);
    // announced_ is set before the call, so a jump made inside the hook does not run it again.
    if (!std::exchange(announced_, true) && binding && binding->made) binding->made(*this);
    // If the made hook jumped to another picture, the nested announce has already run that
    // picture's hooks.
    if (!std::exchange(hooks_due_, false)) return;

    const int picture = picture_;
    // Once a hook jumps elsewhere or removes the node, the rest of this picture's hooks are
    // dropped.
    const auto still_there = [&] { return picture_ == picture && !removed_; };
    for (auto [sound, end] = clip_->sounds.equal_range(picture); sound != end; ++sound) {
        if (stage_.on_sound) stage_.on_sound(sound->second);
    }
    if (binding) {
        for (auto [hook, end] = binding->pictures.equal_range(picture); hook != end && still_there(); ++hook) {
            hook->second(*this);
        }
    }
    if (actor_ && still_there()) actor_->entered(picture);
}

Node* Node::placed_node(const Layer& layer) const {
    for (const Placed& placed : placed_) {
        if (placed.layer == &layer) return placed.node->removed_ ? nullptr : placed.node;
    }
    return nullptr;
}

} // namespace vandrel
