/*
 * Lays a text out in a layer's box and edits it. Every change of the text goes through set_text,
 * which lays it out anew and puts the caret at its end, so insert and erase_selection set the
 * caret afterwards. Caret and anchor are byte offsets into the real text, equal when nothing is
 * selected, while places on screen are measured on the shown text, which may be dots.
 */
#include "engine/text_field.hpp"

#include <algorithm>
#include <cmath>

namespace vandrel {
namespace {

// Sizes go down by 1 as long as they are above this, so a start of 6.5 can end at 5.5.
constexpr double smallest_size = 6;

// One line always fits the height: a box as high as its letters is a fair way to write a label.
bool fits(const std::vector<std::string_view>& lines, std::string_view text, double size, const Layer& layer) {
    if (lines.size() <= 1) return true;
    if (layer.style.input || static_cast<double>(lines.size()) * size * Font::line_height > layer.height + 1)
        return false;
    // Shrinking a little is better than breaking a word.
    const auto breaks_word = [&](std::string_view line) {
        // Finds where the line ends in the text from its address, so the lines must be views into
        // that same text.
        const auto end = static_cast<std::size_t>(line.data() - text.data()) + line.size();
        return end < text.size() && text[end] != ' ' && text[end] != '\n';
    };
    // Below 70% of the wanted size a broken word is accepted: from 20, the sizes down to 14 refuse
    // it and 13 takes it.
    return size < layer.style.size * 0.7 || std::none_of(lines.begin(), lines.end(), breaks_word);
}

double left_of(double width, const Layer& layer) {
    if (layer.style.align == TextStyle::Align::left) return 0;
    return (layer.width - width) / (layer.style.align == TextStyle::Align::center ? 2 : 1);
}

} // namespace

TextLayout lay_out(std::string_view text, const Layer& layer, const Font& font) {
    const auto wrap = [&](double size) {
        return layer.style.align == TextStyle::Align::center ? font.wrap_evenly(text, size, layer.width)
                                                             : font.wrap(text, size, layer.width);
    };
    double size = layer.style.size;
    std::vector<std::string_view> lines = wrap(size);
    while (size > smallest_size && !fits(lines, text, size, layer)) lines = wrap(--size);
    // An editable field gets exactly one line, even when it is empty or too wide; selection and
    // x_of rely on there being a first line.
    if (layer.style.input) lines = {text};

    TextLayout layout{.size = size};
    const double line_height = size * Font::line_height;
    double top = layer.style.from_top ? 0 : (layer.height - static_cast<double>(lines.size()) * line_height) / 2;
    for (const std::string_view line : lines) {
        const double width = font.width(line, size);
        // The line is copied because it may point into a temporary string, as it does when
        // set_text calls.
        layout.lines.push_back({std::string(line), {left_of(width, layer), top + size * Font::ascent}, width});
        top += line_height;
    }
    return layout;
}

void TextField::set_text(std::string text) {
    // A size of 0 means that nothing has been laid out yet, so even an empty first text gets its
    // layout.
    if (text == text_ && layout_.size > 0) return;
    text_ = std::move(text);
    caret_ = anchor_ = text_.size();
    layout_ = lay_out(shown(text_), layer_, font_);
}

void TextField::insert(std::string_view typed) {
    erase_selection();
    std::string text = text_;
    std::size_t caret = caret_;
    for (std::size_t at = 0;
         at < typed.size() && count_letters(text) < static_cast<std::size_t>(layer_.style.longest);) {
        const std::string_view letter = typed.substr(at, next_letter(typed, at) - at);
        at += letter.size();
        // The cast matters where char is signed: the bytes of UTF-8 letters from 0x80 up would
        // otherwise count as less than a blank.
        if (static_cast<unsigned char>(letter[0]) < ' ' || letter[0] == '\x7f') continue;
        text.insert(caret, letter);
        caret += letter.size();
    }
    set_text(std::move(text));
    caret_ = anchor_ = caret;
}

void TextField::press(Key key) {
    const bool selected = caret_ != anchor_;
    switch (key) {
    case Key::left: caret_ = anchor_ = selected ? std::min(caret_, anchor_) : previous_letter(text_, caret_); break;
    case Key::right: caret_ = anchor_ = selected ? std::max(caret_, anchor_) : next_letter(text_, caret_); break;
    case Key::home: caret_ = anchor_ = 0; break;
    case Key::end: caret_ = anchor_ = text_.size(); break;
    case Key::backspace:
    case Key::erase:
        // With nothing selected, the anchor moves over one letter, which erase_selection then
        // removes like any selection.
        if (!selected) anchor_ = key == Key::erase ? next_letter(text_, caret_) : previous_letter(text_, caret_);
        erase_selection();
        break;
    default: break;
    }
}

void TextField::point_at(double x, bool extend) {
    caret_ = 0;
    for (std::size_t at = 0; at < text_.size();) {
        at = next_letter(text_, at);
        if (std::abs(x_of(at) - x) < std::abs(x_of(caret_) - x)) caret_ = at;
    }
    if (!extend) anchor_ = caret_;
}

void TextField::select_all() {
    anchor_ = 0;
    caret_ = text_.size();
}

Rect TextField::selection() const {
    const double left = x_of(std::min(caret_, anchor_));
    const double top = layout_.lines.front().start.y - layout_.size * Font::ascent;
    return {left, top, x_of(std::max(caret_, anchor_)) - left, layout_.height()};
}

std::string TextField::shown(std::string_view text) const {
    if (!layer_.style.masked) return std::string(text);
    std::string dots;
    // One dot for each letter, not each byte, so that x_of finds the caret between two dots.
    for (std::size_t left = count_letters(text); left > 0; --left) dots += "\u2022";
    return dots;
}

double TextField::x_of(std::size_t at) const {
    return layout_.lines.front().start.x + font_.width(shown(std::string_view(text_).substr(0, at)), layout_.size);
}

void TextField::erase_selection() {
    const std::size_t from = std::min(caret_, anchor_);
    set_text(text_.substr(0, from) + text_.substr(std::max(caret_, anchor_)));
    caret_ = anchor_ = from;
}

} // namespace vandrel
