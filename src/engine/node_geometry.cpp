// Where a node is, and what it hits.

#include "engine/node.hpp"

#include "engine/grid_index.hpp"
#include "engine/painting.hpp"
#include "engine/text_field.hpp"

#include <algorithm>

namespace vandrel {
namespace {

// Declared ahead because drawn_bounds and layer_bounds call each other, going one level deeper
// into nested clips each time.
Rect layer_bounds(const Layer& layer, int picture);

// The bounds of a clip that is only drawn. One that runs by the clock counts as standing on its first picture.
Rect drawn_bounds(const Clip& clip, int picture) {
    if (const auto declared = clip.declared_bounds(picture)) return *declared;
    Rect all;
    for (const Layer* layer : clip.layers_on(picture)) all = all.united(layer_bounds(*layer, picture));
    return all;
}

Rect layer_bounds(const Layer& layer, int picture) {
    const Placement placement = layer.placement(picture);
    Rect box = layer.content_extent;
    // A layer timed by look keeps its content_extent, since the picture it shows depends on looks
    // that are gathered only while painting.
    if (layer.clip && layer.timing != Layer::Timing::look) {
        box = drawn_bounds(*layer.clip, layer.inner_picture(picture, placement));
    }
    // The crop cuts the whole field of copies, not each copy, and does so before the placement
    // takes the box into the parent's coordinates.
    box = layer.repeated(box);
    return placement.transform().apply(layer.crop ? box.intersected(*layer.crop) : box);
}

// Tests shapes down through nested clips, with the point in the coordinates of the clip that holds
// the layer. The extent, grown by one, rejects far points before any transform is inverted.
bool layer_shape_contains(const Layer& layer, int picture, Point point) {
    if (!layer.clip || !layer.clip->has_shapes || !layer.extent.grown(1).contains(point)) return false;
    const Placement placement = layer.placement(picture);
    if (placement.transform().flat()) return false;

    const int inner = layer.inner_picture(picture, placement);
    const auto& layers = layer.clip->layers_on(inner);
    const Point local = placement.transform().inverse().apply(point);
    bool hit = false;
    // The point becomes a box of one by one to find the copies near it. After a hit the remaining
    // copies are still visited but no longer tested.
    layer.for_each_copy({local.x, local.y, 1, 1}, [&](Point offset) {
        const auto contains = [&](const Layer* nested) { return layer_shape_contains(*nested, inner, local - offset); };
        hit = hit || layer.clip->own_shape_contains(inner, local - offset) ||
              std::any_of(layers.begin(), layers.end(), contains);
    });
    return hit;
}

// What a node draws, as far from it as anything may.
void draw_round(const Node& node, DrawList& drawn) {
    // The window is in the parent's coordinates, as painting applies the node's own placement on
    // top.
    constexpr double farthest = 4096;
    drawn.clear();
    Painting::of(node, Rect{node.x, node.y, 0, 0}.grown(farthest), drawn);
}

bool takes_presses(const Layer& layer) {
    return !layer.passive && layer.kind != Layer::Kind::text && !(layer.clip && layer.clip->passive);
}

} // namespace

Transform Node::screen_transform() const {
    Transform all;
    // Each parent goes on the left, so a point passes through the node's own transform first. The
    // walk stops before a node with screen_origin, whose transform is left out.
    for (const Node* node = this; node && !node->screen_origin; node = node->parent_) all = node->transform() * all;
    return all;
}

Transform Node::stage_transform() const {
    return parent_ ? parent_->stage_transform() * transform() : transform();
}

Point Node::from_stage(Point at) const {
    const Transform all = stage_transform();
    return all.flat() ? Point{} : all.inverse().apply(at);
}

// Bounds in the node's own coordinates, before its scale. Declared bounds stand in for the layers
// and placed children, but loose and filed children are added either way.
Rect Node::local_bounds() const {
    if (field_) return field_->layer().own_box();

    const auto declared = clip_ ? clip_->declared_bounds(picture_) : std::nullopt;
    Rect all = declared.value_or(Rect{});
    const auto include = [&all](const Node& child) {
        if (!child.removed_) all = all.united(child.transform().apply(child.local_bounds()));
    };
    if (clip_ && !declared) {
        for (const Layer* layer : clip_->layers_on(picture_)) {
            // Named layers have nodes in placed_, which count below with the placement they have
            // now.
            if (layer->name.empty()) all = all.united(layer_bounds(*layer, picture_));
        }
        for (const Placed& placed : placed_) include(*placed.node);
    }
    for (const Node* child : loose_) include(*child);
    if (fixed_) {
        for (const auto& child : owned_) {
            if (child->filed_at_) include(*child);
        }
    }
    return all;
}

Rect Node::paint_bounds(bool glows) const {
    Rect all;
    for (const Rect& box : paint_boxes(glows)) all = all.united(box);
    return all;
}

// Boxes are in the parent's coordinates. Text is left out, and so are glowing commands unless
// glows is set.
std::vector<Rect> Node::paint_boxes(bool glows) const {
    DrawList drawn;
    draw_round(*this, drawn);
    std::vector<Rect> boxes;
    for (const DrawCommand& command : drawn) {
        if (command.kind != DrawCommand::Kind::text && (glows || !command.glow))
            boxes.push_back(command.transform.apply(command.box));
    }
    return boxes;
}

// Needs a clip, as clip_ is used without a test.
Rect Node::paint_reach() const {
    return transform().apply(clip_->paint_extent(picture_));
}

void Node::set_width(double width) {
    // Local bounds leave out the node's own scale, so repeated calls do not add up: a node 50 wide
    // set to 100 gets a scale_x of 2 each time. Without a width the scale stays as it was.
    if (const double own = local_bounds().width; own > 0) scale_x = width / own;
}

void Node::set_height(double height) {
    if (const double own = local_bounds().height; own > 0) scale_y = height / own;
}

bool Node::touches(const Node& other) const {
    return !removed_ && !other.removed_ && bounds().overlaps(other.bounds());
}

bool Node::hits(Point on_screen) const {
    const Transform all = screen_transform();
    return !all.flat() && shape_contains(all.inverse().apply(on_screen));
}

// Takes a point in the node's own coordinates. Named layers are passed over in the loop, since
// their nodes are tested through placed_.
bool Node::shape_contains(Point local) const {
    if (removed_) return false;
    const auto contains = [local](const Node& child) {
        const Transform own = child.transform();
        return !own.flat() && child.shape_contains(own.inverse().apply(local));
    };
    if (clip_ && clip_->has_shapes) {
        if (clip_->own_shape_contains(picture_, local)) return true;
        for (const Layer* layer : clip_->layers_on(picture_)) {
            if (layer->name.empty() && layer_shape_contains(*layer, picture_, local)) return true;
        }
    }
    return std::any_of(placed_.begin(), placed_.end(), [&](const Placed& placed) { return contains(*placed.node); }) ||
           std::any_of(loose_.begin(), loose_.end(), [&](const Node* child) { return contains(*child); }) ||
           (fixed_ && fixed_->any_at(local, contains));
}

// The topmost node that takes a press at a point.
Node* Node::pick(Point in_parent) {
    if (removed_ || !visible || passive || transform().flat()) return nullptr;
    const Point local = transform().inverse().apply(in_parent);
    if (crop && !crop->contains(local)) return nullptr;
    if (field_) return (field_->editable() || handlers_) && local_bounds().contains(local) ? this : nullptr;

    // Goes from front to back, the reverse of painting: added children first, then the clip's
    // layers from the last one down.
    const std::vector<Node*> added = added_in({local.x, local.y, 1, 1});
    for (auto child = added.rbegin(); child != added.rend(); ++child) {
        if (Node* picked = (*child)->pick(local)) return picked;
    }
    if (!clip_) return nullptr;

    const auto& layers = clip_->layers_on(picture_);
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        if ((*layer)->name.empty()) {
            // An unnamed layer is hit by its box, not its shape, and the press goes to this node.
            if (takes_presses(**layer) && layer_bounds(**layer, picture_).contains(local)) return this;
        } else if (Node* child = placed_node(**layer)) {
            // A child that declines the press lets the layers behind it have their turn.
            if (Node* picked = child->pick(local)) return picked;
        }
    }
    // Last come the clip's own shape and its boxes, which count only on the pictures in their
    // range.
    const auto in_box = [&](const Clip::Ranged<Rect>& box) {
        return box.range.has(picture_) && box.value.contains(local);
    };
    const bool declared =
        clip_->own_shape_contains(picture_, local) || std::any_of(clip_->boxes.begin(), clip_->boxes.end(), in_box);
    return declared ? this : nullptr;
}

} // namespace vandrel
