#include "engine/painting.hpp"

#include "engine/stage.hpp"
#include "engine/text_field.hpp"

#include <algorithm>

namespace vandrel {
namespace {

constexpr Color pressed_tint = Color::rgb(0xd0d0d0);
constexpr double pressed_dip = 2;
constexpr Color selection_color{0x3f, 0x9f, 0xd9, 0x70};
constexpr int caret_blink = 16;

} // namespace

DrawList Painting::of(const Stage& stage) {
    return of(stage.root(), stage.view);
}

DrawList Painting::of(const Node& node, const Rect& window) {
    Painting painting(node.stage());
    painting.paint_node(node, nullptr, {.window = window, .clock = node.stage().ticks()});
    return std::move(painting.list_);
}

Painting::Brush Painting::Brush::inside(const Placement& placement, Color own_tint,
                                        const std::optional<Rect>& crop) const {
    Brush brush = *this;
    brush.transform = transform * placement.transform();
    brush.alpha *= std::min(placement.alpha, 1.0);
    brush.tint = tint * own_tint;
    if (crop) {
        brush.window = window.intersected(brush.transform.apply(*crop));
        brush.cropped = true;
    }
    return brush;
}

int Painting::Brush::look(std::string_view name) const {
    for (const LookChain* chain = looks; chain; chain = chain->outer) {
        for (const auto& [look, picture] : chain->looks) {
            if (look == name) return picture;
        }
    }
    return 0;
}

void Painting::paint_node(const Node& node, const Layer* layer, const Brush& outer) {
    if (!node.visible || node.removed_) return;
    Placement placement = node.placement();
    if (layer) layer->motion.add_ambient(placement, outer.clock);
    const bool pressed = node.clip_ && node.clip_->button && stage_.input().pressing(node);
    if (pressed) placement.y += pressed_dip;

    Brush brush = outer.inside(placement, pressed ? node.tint * pressed_tint : node.tint, node.crop);
    if (!brush.shows()) return;
    const LookChain looks{node.looks_, outer.looks};
    brush.looks = &looks;
    brush.glow = outer.glow || (layer && layer->glow);
    brush.own_phase = node.serial_ * 37;

    if (node.field_) return paint_field(node, brush);
    if (node.clip_) {
        for (const Layer* inner : node.clip_->layers_on(node.picture_)) {
            if (inner->name.empty()) paint_layer(*inner, node.picture_, brush);
            else if (const Node* child = node.placed_node(*inner)) paint_node(*child, inner, brush);
        }
    }
    if (node.loose_.empty() && !node.fixed_) return;
    for (const Node* child : node.added_in(brush.transform.inverse().apply(brush.window))) {
        paint_node(*child, nullptr, brush);
    }
}

void Painting::paint_layer(const Layer& layer, int picture, const Brush& outer) {
    if (layer.hidden || !outer.transform.apply(layer.extent).overlaps(outer.window)) return;
    const long clock = std::max(outer.clock + layer.phase + (layer.own_phase ? outer.own_phase : 0), 0L);
    Placement placement = layer.placement(picture);
    layer.motion.add_ambient(placement, clock);

    Brush brush = outer.inside(placement, layer.tint, layer.crop);
    if (!brush.shows()) return;
    const LookChain looks{layer.looks, outer.looks};
    brush.looks = &looks;
    brush.glow = outer.glow || layer.glow;
    brush.clock = clock;

    int inner = 1;
    if (layer.timing == Layer::Timing::look) inner = std::min(outer.look(layer.look), layer.clip->pictures);
    else if (layer.clip && layer.timing == Layer::Timing::clock)
        inner = static_cast<int>(clock % layer.clip->pictures) + 1;
    else if (layer.clip) inner = layer.inner_picture(picture, placement);
    if (inner < 1) return;

    if (layer.columns == 1 && layer.rows == 1) return paint_copy(layer, inner, brush);
    layer.for_each_copy(brush.transform.inverse().apply(brush.window), [&](Point offset) {
        Brush moved = brush;
        moved.transform = brush.transform * Transform::placed(offset);
        paint_copy(layer, inner, moved);
    });
}

void Painting::paint_copy(const Layer& layer, int inner_picture, const Brush& brush) {
    switch (layer.kind) {
    case Layer::Kind::fill: add(DrawCommand::Kind::fill, layer.own_box(), layer.color, brush); break;
    case Layer::Kind::text: paint_text(lay_out(layer.text, layer, stage_.library().font()), layer.style, brush); break;
    case Layer::Kind::clip:
        for (const Layer* inner : layer.clip->layers_on(inner_picture)) paint_layer(*inner, inner_picture, brush);
        break;
    case Layer::Kind::drawing:
        for (const Drawing::Patch& patch : layer.drawing->patches) {
            const auto kind = patch.image.empty() ? DrawCommand::Kind::fill : DrawCommand::Kind::image;
            const Rect box = layer.drawing->stretched(patch.box, layer.width, layer.height);
            if (DrawCommand* command = add(kind, box, patch.color, brush)) command->image = patch.image;
        }
        break;
    }
}

void Painting::paint_field(const Node& node, const Brush& brush) {
    const TextField& field = *node.field_;
    const TextStyle& style = field.layer().style;
    if (stage_.input().focus() == &node) {
        const Rect selection = field.selection();
        add(DrawCommand::Kind::fill, selection, selection_color, brush);
        if (stage_.ticks() / caret_blink % 2 == 0) {
            add(DrawCommand::Kind::fill, {field.caret_x(), selection.y, 2, selection.height}, style.color, brush);
        }
    }
    paint_text(field.layout(), style, brush);
}

void Painting::paint_text(const TextLayout& layout, const TextStyle& style, const Brush& brush) {
    for (const TextLayout::Line& line : layout.lines) {
        const Rect inked{line.start.x, line.start.y - layout.size, line.width, layout.size * 1.5};
        if (DrawCommand* command = add(DrawCommand::Kind::text, inked, style.color, brush)) {
            command->box = {line.start.x, line.start.y, line.width, layout.size};
            command->text = line.text;
            command->outline = style.outline;
        }
    }
}

DrawCommand* Painting::add(DrawCommand::Kind kind, const Rect& box, Color color, const Brush& brush) {
    if (!brush.transform.apply(box).overlaps(brush.window)) return nullptr;
    color = color * brush.tint;
    color.alpha = static_cast<std::uint8_t>(color.alpha * brush.alpha + 0.5);
    if (color.alpha == 0) return nullptr;
    return &list_.emplace_back(DrawCommand{.kind = kind,
                                           .box = box,
                                           .transform = brush.transform,
                                           .color = color,
                                           .glow = brush.glow,
                                           .crop = brush.cropped ? std::optional(brush.window) : std::nullopt});
}

} // namespace vandrel
