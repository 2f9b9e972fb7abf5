#pragma once

#include "engine/clip.hpp"
#include "engine/font.hpp"
#include "engine/input.hpp"

namespace vandrel {

// Text as it lies in its box.
struct TextLayout {
    struct Line {
        std::string text;
        // The left end of the baseline.
        Point start;
        double width;
    };

    double size = 0;
    std::vector<Line> lines;

    double height() const { return static_cast<double>(lines.size()) * size * Font::line_height; }
};

// Wraps a text in a layer's box, in smaller letters if it would not fit. An editable field has one line.
TextLayout lay_out(std::string_view text, const Layer& layer, const Font& font);

// The text of a node, with its caret and selection while it is edited.
class TextField {
public:
    TextField(const Layer& layer, const Font& font) : layer_(layer), font_(font) { set_text(layer.text); }

    const Layer& layer() const { return layer_; }
    bool editable() const { return layer_.style.input; }
    const std::string& text() const { return text_; }
    void set_text(std::string text);
    const TextLayout& layout() const { return layout_; }

    // Replaces the selection, leaving out control characters and whatever would make the text too long.
    void insert(std::string_view typed);
    void press(Key key);
    // Moves the caret to the gap nearest to x; when extending, the selection's other end stays.
    void point_at(double x, bool extend);
    void select_all();

    // From the selection's start to its end; without width when nothing is selected.
    Rect selection() const;
    double caret_x() const { return x_of(caret_); }

private:
    std::string shown(std::string_view text) const;
    double x_of(std::size_t at) const;
    void erase_selection();

    const Layer& layer_;
    const Font& font_;
    std::string text_;
    TextLayout layout_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
};

} // namespace vandrel
