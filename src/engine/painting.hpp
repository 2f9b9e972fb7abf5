#pragma once

#include "engine/clip.hpp"
#include "engine/draw_list.hpp"

namespace vandrel {

class Node;
class Stage;
struct TextLayout;

// Walks the display tree once and lists what is in view.
class Painting {
public:
    static DrawList of(const Stage& stage);
    // The same, in place of what the list held, so that nothing is allocated for it once it has grown.
    static void of(const Stage& stage, DrawList& into);
    // One node, in its parent's coordinates, as far as it shows in a window.
    static DrawList of(const Node& node, const Rect& window);
    // The same, added to a list that the caller keeps, so that nothing is allocated once it has grown.
    static void of(const Node& node, const Rect& window, DrawList& into);

private:
    // The looks in force, innermost first.
    struct LookChain {
        const Looks& looks;
        const LookChain* outer;
    };

    // What a node or layer inherits from those round it.
    struct Brush {
        Transform transform;
        Color tint;
        double alpha = 1;
        bool glow = false;
        DrawCommand::Shine shine = DrawCommand::Shine::scene;
        // What can be seen of the stage, and whether a crop has narrowed it.
        Rect window;
        bool cropped = false;
        const LookChain* looks = nullptr;
        long clock = 0;
        long own_phase = 0;
        bool echoing = false;

        Brush inside(const Placement& placement, Color own_tint, const std::optional<Rect>& crop) const;
        bool shows() const { return alpha > 0 && !transform.flat() && !window.empty(); }
        int look(std::string_view name) const;
    };

    Painting(const Stage& stage, DrawList& into) : stage_(stage), list_(into) {}

    void paint_node(const Node& node, const Layer* layer, const Brush& outer);
    void paint_layer(const Layer& layer, int picture, const Brush& outer);
    void paint_copy(const Layer& layer, int inner_picture, const Brush& brush);
    void paint_field(const Node& node, const Brush& brush);
    void paint_text(const TextLayout& layout, const TextStyle& style, const Brush& brush);
    DrawCommand* add(DrawCommand::Kind kind, const Rect& box, Color color, const Brush& brush);

    const Stage& stage_;
    DrawList& list_;
};

} // namespace vandrel
