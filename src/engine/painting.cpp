/*
 * Turns a tree of nodes, and the layers of their clips, into a flat list of draw commands ordered
 * from back to front. A Brush is copied and adjusted on the way down, gathering transform, alpha,
 * tint, window, glow and looks, until a fill, patch or line of text reaches add, which drops what
 * would not show. Painting a whole stage has a second pass, which carries backdrops and frame
 * edges out over a window larger than the widest frame; painting a single node goes without it.
 */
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

// What every backdrop covers, with a little room for rounding.
constexpr Rect widest_frame{(stage_width - widest_view) / 2 + 0.5, 0.5, widest_view - 1, stage_height - 1};
// How much of a picture's top or bottom edge is drawn out over the window's rest.
constexpr double drawn_out_edge = 2;

Rect between(double left, double top, double right, double bottom) {
    return {left, top, right - left, bottom - top};
}

// A picture's copy, moved by a transform of the stage and seen only inside a box.
DrawCommand copy_of(const DrawCommand& command, const Transform& move, const Rect& seen) {
    DrawCommand copy = command;
    copy.transform = move * command.transform;
    copy.crop = command.crop ? command.crop->intersected(seen) : seen;
    return copy;
}

// Beside a picture, copies turned about its sides, each the other's mirror, so that no seam shows; then above and
// below, its top and bottom edges drawn out.
void carry_picture(const DrawCommand& command, const Rect& box, const Rect& view, DrawList& list) {
    // The first column is the picture itself, there only to have its top and bottom drawn out. It
    // is in the list already, so the loop below skips its plain copy.
    std::vector<std::pair<Transform, Rect>> columns{{Transform{}, box}};
    // Odd copies are mirrored and even ones shifted. With a box from 0 to 100, copy 1 maps x to -x
    // and fills -100 to 0; copy 2 shifts by -200 and fills -200 to -100. The box must have a
    // width, or the loop would not end.
    for (int copy = 1; box.x - (copy - 1) * box.width > view.x; ++copy) {
        const double right = box.x - (copy - 1) * box.width;
        const Transform move = copy % 2 ? Transform{-1, 0, 0, 1, 2 * box.x - (copy - 1) * box.width, 0}
                                        : Transform{1, 0, 0, 1, -copy * box.width, 0};
        columns.emplace_back(move, between(right - box.width, box.y, right, box.bottom()));
    }
    for (int copy = 1; box.right() + (copy - 1) * box.width < view.right(); ++copy) {
        const double left = box.right() + (copy - 1) * box.width;
        const Transform move = copy % 2 ? Transform{-1, 0, 0, 1, 2 * box.right() + (copy - 1) * box.width, 0}
                                        : Transform{1, 0, 0, 1, copy * box.width, 0};
        columns.emplace_back(move, between(left, box.y, left + box.width, box.bottom()));
    }

    const double edge = std::min(drawn_out_edge, box.height);
    const double above = box.y <= widest_frame.y ? box.y - view.y : 0;
    const double below = box.bottom() >= widest_frame.bottom() ? view.bottom() - box.bottom() : 0;
    for (const auto& [move, column] : columns) {
        if (move.a != 1 || move.tx != 0) list.push_back(copy_of(command, move, column));
        if (above > 0) {
            // The edge strip is stretched over the gap. With box.y at 0, an edge of 2 and a gap of
            // 30, the stretch is 15 and y becomes 15y - 30, so 0 to 2 lands on -30 to 0. The crop
            // hides the rest of the picture.
            const double stretch = above / edge;
            const Transform out{1, 0, 0, stretch, 0, box.y - (box.y + edge) * stretch};
            list.push_back(copy_of(command, out * move, between(column.x, view.y, column.right(), box.y)));
        }
        if (below > 0) {
            const double stretch = below / edge;
            const Transform out{1, 0, 0, stretch, 0, box.bottom() - (box.bottom() - edge) * stretch};
            list.push_back(
                copy_of(command, out * move, between(column.x, box.bottom(), column.right(), view.bottom())));
        }
    }
}

// What lies on an edge of the widest frame is drawn out over the window beyond that edge, at the back of everything,
// as a ground wherever the scene has nothing of its own.
void draw_out_edges(const DrawCommand& command, const Rect& box, const Rect& view, DrawList& ground) {
    // widest_frame is inset by half a unit, so the calls below add or take away 0.5 to get back to
    // the true edge.
    const auto on = [](double side, double edge) { return std::abs(side - edge) < 0.5; };
    const double width = std::min(drawn_out_edge, box.width), height = std::min(drawn_out_edge, box.height);
    const auto out = [&](double scale_x, double scale_y, double from_x, double from_y, double to_x, double to_y,
                         const Rect& seen) {
        // Scales so that the from point lands on the to point. For a top edge at 0, a strip of 2
        // and a view from -40, y becomes 20y - 40.
        const Transform move{scale_x, 0, 0, scale_y, to_x - from_x * scale_x, to_y - from_y * scale_y};
        ground.push_back(copy_of(command, move, seen));
    };
    if (on(box.y, widest_frame.y - 0.5) && view.y < box.y)
        out(1, (box.y - view.y) / height, 0, box.y + height, 0, box.y, between(box.x, view.y, box.right(), box.y));
    if (on(box.bottom(), widest_frame.bottom() + 0.5) && view.bottom() > box.bottom())
        out(1, (view.bottom() - box.bottom()) / height, 0, box.bottom() - height, 0, box.bottom(),
            between(box.x, box.bottom(), box.right(), view.bottom()));
    if (on(box.x, widest_frame.x - 0.5) && view.x < box.x)
        out((box.x - view.x) / width, 1, box.x + width, 0, box.x, 0, between(view.x, box.y, box.x, box.bottom()));
    if (on(box.right(), widest_frame.right() + 0.5) && view.right() > box.right())
        out((view.right() - box.right()) / width, 1, box.right() - width, 0, box.right(), 0,
            between(box.right(), box.y, view.right(), box.bottom()));
}

// Backdrops are drawn as wide as the widest frame. Where a window shows more, each fill that spans that width and each
// picture as wide as it is carried on to the window's edges, and what lies on the frame's edges is drawn out behind
// the scene.
void carry_to(DrawList& list, const Rect& view) {
    if (view.x >= widest_frame.x && view.right() <= widest_frame.right() && view.y >= widest_frame.y &&
        view.bottom() <= widest_frame.bottom())
        return;
    DrawList ground, carried;
    carried.reserve(list.size());
    for (DrawCommand& command : list) {
        // Text and turned commands pass through unchanged, as the rest works with upright boxes.
        if (command.kind == DrawCommand::Kind::text || !command.transform.upright()) {
            carried.push_back(std::move(command));
            continue;
        }
        const Rect box = command.transform.apply(command.box);
        // A fill that reaches further only grows; a picture that does is something else, such as the dark round a
        // light, and copies of it would darken the dark.
        const bool backdrop =
            command.kind == DrawCommand::Kind::fill
                ? box.x <= widest_frame.x && box.right() >= widest_frame.right()
                : std::abs(box.x - widest_frame.x) < 1 && std::abs(box.right() - widest_frame.right()) < 1;
        if (!backdrop) draw_out_edges(command, box, view, ground);
        else if (command.kind == DrawCommand::Kind::fill) {
            // The new box is in stage coordinates, so the transform is reset below, or it would be
            // applied twice. Top and bottom grow only where they reach the frame's.
            command.box =
                between(std::min(box.x, view.x), box.y <= widest_frame.y ? std::min(box.y, view.y) : box.y,
                        std::max(box.right(), view.right()),
                        box.bottom() >= widest_frame.bottom() ? std::max(box.bottom(), view.bottom()) : box.bottom());
            command.transform = {};
        }
        // Copied, not moved, as carry_picture still reads the command. That one lies in list, so
        // the growth of carried cannot shift it.
        carried.push_back(command);
        if (backdrop && command.kind == DrawCommand::Kind::image) carry_picture(command, box, view, carried);
    }
    // The ground goes in first and so lies behind everything; the other commands keep their order.
    list.clear();
    list.insert(list.end(), std::make_move_iterator(ground.begin()), std::make_move_iterator(ground.end()));
    list.insert(list.end(), std::make_move_iterator(carried.begin()), std::make_move_iterator(carried.end()));
}

// A field of copies that spans the widest frame is a backdrop: it goes on across the window, and up or down beyond
// the frame's top or bottom edge where it reaches that.
std::pair<OpenEnds, OpenEnds> open_ends(const Layer& layer, const Transform& place, bool cropped) {
    const Rect field = place.apply(layer.repeated(layer.content_extent));
    if (cropped || !place.upright() || field.x > widest_frame.x || field.right() < widest_frame.right()) return {};
    // Whether later rows lie lower on the stage.
    const bool falling = place.d * layer.step.y > 0;
    const bool up = field.y <= widest_frame.y, down = field.bottom() >= widest_frame.bottom();
    // The ends go by row order, first rows before last, so where the rows climb the stage, up and
    // down trade places.
    return {{true, true}, {falling ? up : down, falling ? down : up}};
}

} // namespace

DrawList Painting::of(const Stage& stage) {
    DrawList list;
    of(stage, list);
    return list;
}

void Painting::of(const Stage& stage, DrawList& into) {
    into.clear();
    of(stage.root(), stage.view, into);
    carry_to(into, stage.view);
}

DrawList Painting::of(const Node& node, const Rect& window) {
    DrawList list;
    of(node, window, list);
    return list;
}

void Painting::of(const Node& node, const Rect& window, DrawList& into) {
    Painting painting(node.stage(), into);
    // No layer is passed, so the node gets no ambient motion of its own from one. Window and
    // commands are in the coordinates of the node's parent.
    painting.paint_node(node, nullptr, {.window = window, .clock = node.stage().ticks()});
}

Painting::Brush Painting::Brush::inside(const Placement& placement, Color own_tint,
                                        const std::optional<Rect>& crop) const {
    Brush brush = *this;
    brush.transform = transform * placement.transform();
    // Alpha above 1 counts as 1, so a placement can fade what it holds but not strengthen it.
    brush.alpha *= std::min(placement.alpha, 1.0);
    brush.tint = tint * own_tint;
    // A crop is given in local coordinates and narrows the window for everything inside; cropped
    // makes add pass that window on with the command.
    if (crop) {
        brush.window = window.intersected(brush.transform.apply(*crop));
        brush.cropped = true;
    }
    return brush;
}

// The innermost chain that names the look wins. A look that nobody set gives 0, on which
// paint_layer draws nothing.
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
    // Lives on the stack and links to the outer chain, so no brush that points to it may outlive
    // this call.
    const LookChain looks{node.looks_, outer.looks};
    brush.looks = &looks;
    // Glow is passed down and cannot be switched off further in, whereas a shine other than scene
    // replaces the outer one.
    brush.glow = outer.glow || (layer && layer->glow);
    if (layer && layer->shine != DrawCommand::Shine::scene) brush.shine = layer->shine;
    // Sets nodes apart in layers with own_phase: serials 1 and 2 give phases 37 and 74.
    brush.own_phase = node.serial_ * 37;

    if (node.echoed_) {
        Brush echo = brush;
        // An echo paints another node in place of its own contents, with that node's placement on
        // top of this brush. Inside an echo further echoes paint nothing, so two nodes that echo
        // each other cannot recurse without end.
        echo.echoing = true;
        if (!outer.echoing) paint_node(*node.echoed_, nullptr, echo);
        return;
    }
    if (node.field_) return paint_field(node, brush);
    if (node.clip_) {
        for (const Layer* inner : node.clip_->layers_on(node.picture_)) {
            // A named layer is painted through its node, at the layer's depth; if that node is
            // removed, nothing is painted there.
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
    // Held at 0 or more, so that the remainder below cannot be negative: clock 5 with a phase of
    // -20 gives 0.
    const long clock = std::max(outer.clock + layer.phase + (layer.own_phase ? outer.own_phase : 0), 0L);
    Placement placement = layer.placement(picture);
    layer.motion.add_ambient(placement, clock);

    Brush brush = outer.inside(placement, layer.tint, layer.crop);
    if (!brush.shows()) return;
    const LookChain looks{layer.looks, outer.looks};
    brush.looks = &looks;
    brush.glow = outer.glow || layer.glow;
    if (layer.shine != DrawCommand::Shine::scene) brush.shine = layer.shine;
    brush.clock = clock;

    // The picture of a nested clip comes from the looks, the clock or the outer picture. By the
    // clock, 7 with 5 pictures gives 7 % 5 + 1 = 3.
    int inner = 1;
    if (layer.timing == Layer::Timing::look) inner = std::min(outer.look(layer.look), layer.clip->pictures);
    else if (layer.clip && layer.timing == Layer::Timing::clock)
        inner = static_cast<int>(clock % layer.clip->pictures) + 1;
    else if (layer.clip) inner = layer.inner_picture(picture, placement);
    if (inner < 1) return;

    if (layer.columns == 1 && layer.rows == 1) return paint_copy(layer, inner, brush);
    const auto [across, down] = open_ends(layer, brush.transform, brush.cropped);
    layer.for_each_copy(
        brush.transform.inverse().apply(brush.window),
        [&](Point offset) {
            Brush moved = brush;
            moved.transform = brush.transform * Transform::placed(offset);
            paint_copy(layer, inner, moved);
        },
        across, down);
}

void Painting::paint_copy(const Layer& layer, int inner_picture, const Brush& brush) {
    switch (layer.kind) {
    case Layer::Kind::fill: add(DrawCommand::Kind::fill, layer.own_box(), layer.color, brush); break;
    case Layer::Kind::text: paint_text(lay_out(layer.text, layer, stage_.library().font()), layer.style, brush); break;
    case Layer::Kind::clip:
        // Layers in here have no nodes of their own, so named ones are painted like the rest.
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
        // The caret shows for 16 ticks and hides for 16: ticks 0 to 15 draw it, 16 to 31 do not.
        if (stage_.ticks() / caret_blink % 2 == 0) {
            add(DrawCommand::Kind::fill, {field.caret_x(), selection.y, 2, selection.height}, style.color, brush);
        }
    }
    paint_text(field.layout(), style, brush);
}

void Painting::paint_text(const TextLayout& layout, const TextStyle& style, const Brush& brush) {
    for (const TextLayout::Line& line : layout.lines) {
        // The inked box serves only for the test against the window: a start.y of 100 with size 20
        // gives 80 to 110. The command then gets a box that begins at start.y itself.
        const Rect inked{line.start.x, line.start.y - layout.size, line.width, layout.size * 1.5};
        if (DrawCommand* command = add(DrawCommand::Kind::text, inked, style.color, brush)) {
            command->box = {line.start.x, line.start.y, line.width, layout.size};
            command->text = line.text;
            command->outline = style.outline;
        }
    }
}

// Gives null when nothing would show, so callers must test the result before use. They fill in the
// command at once, as the next add may move the list's storage.
DrawCommand* Painting::add(DrawCommand::Kind kind, const Rect& box, Color color, const Brush& brush) {
    if (!brush.transform.apply(box).overlaps(brush.window)) return nullptr;
    color = color * brush.tint;
    // Adding 0.5 rounds to the nearest: 255 at a brush alpha of 0.5 gives 128, while 1 at 0.4
    // gives 0 and is dropped.
    color.alpha = static_cast<std::uint8_t>(color.alpha * brush.alpha + 0.5);
    if (color.alpha == 0) return nullptr;
    return &list_.emplace_back(DrawCommand{.kind = kind,
                                           .box = box,
                                           .transform = brush.transform,
                                           .color = color,
                                           .glow = brush.glow,
                                           .crop = brush.cropped ? std::optional(brush.window) : std::nullopt,
                                           .shine = brush.shine});
}

} // namespace vandrel
