#include "engine/font.hpp"

#include <gmock/gmock.h>

namespace vandrel {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// With no widths of its own every letter takes 0.55 of the size: at size 10, 5.5 points.
constexpr double letters(int count) {
    return count * 5.5;
}

// Each text breaks into as many lines as the plain wrap gives it, the most even of them, with nothing alone at its end.
TEST(EvenLines, BreakIntoAsManyLinesAsTheWrapButMostEvenly) {
    const Font font;
    const struct {
        const char* text;
        int width;
        std::vector<std::string_view> lines;
    } cases[] = {
        // The wrap leaves "buy." alone. Both even ways differ by as much; the one after the sentence is taken.
        {"If it is pointy, I have it. Pick once to look, twice to buy.",
         56,
         {"If it is pointy, I have it.", "Pick once to look, twice to buy."}},
        {"aaaa bbbb cccc dddd e", 20, {"aaaa bbbb", "cccc dddd e"}},
        {"one two three four five six seven eight nine", 16, {"one two three", "four five six", "seven eight nine"}},
        // Each paragraph by itself; a line that fits stays whole.
        {"one line\naaaa bbbb cccc dddd e", 20, {"one line", "aaaa bbbb", "cccc dddd e"}},
        // A word longer than a line is broken where the wrap breaks it.
        {"a abcdefghijklmnopqrstuvwxyz b", 10, {}},
    };
    for (const auto& [text, width, lines] : cases) {
        const auto even = font.wrap_evenly(text, 10, letters(width));
        const auto plain = font.wrap(text, 10, letters(width));
        EXPECT_EQ(even.size(), plain.size()) << text;
        if (lines.empty()) EXPECT_THAT(even, ElementsAreArray(plain)) << text;
        else EXPECT_THAT(even, ElementsAreArray(lines)) << text;
        for (const std::string_view line : even) EXPECT_LE(font.width(line, 10), letters(width)) << line;
    }
    EXPECT_THAT(font.wrap("aaaa bbbb cccc dddd e", 10, letters(20)), ElementsAre("aaaa bbbb cccc dddd", "e"));
}

} // namespace
} // namespace vandrel
