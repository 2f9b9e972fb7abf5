/*
 * Turns a level into its stored text and back, and tells why a level or a text cannot be stored.
 * The reader, the writer and the checks all visit the fields through each_setting and each_text,
 * so the stored order is laid down only there. Reading accepts gaps and words, while
 * level_string_fault is strict: it checks counts and words first, then reads the text and hands
 * the result to level_fault.
 */
#include "records/level_string.hpp"

#include "records/fields.hpp"
#include "records/number.hpp"
#include "records/text.hpp"

#include <algorithm>
#include <cmath>

namespace vandrel {
namespace {

// Fourteen single settings and three families of five: 14 + 15 = 29. It has to change together
// with each_setting.
constexpr std::size_t setting_count = 29;
// Counted from 0: five settings are visited before the shade.
constexpr std::size_t shade_position = 5;
constexpr std::size_t text_count = 7;
// Seven empty fields that follow the texts. Six separators join the seven texts and these add
// seven more, so the section splits into 14 fields.
constexpr std::string_view spare_texts = "_______";

// Visits the settings in their stored order.
template <typename Level, typename Visit>
void each_setting(Level& level, Visit&& visit) {
    const auto all = [&](auto&... settings) { (visit(settings), ...); };
    all(level.levelstyle, level.levelground, level.levelwidth, level.levelheight, level.levelcodenumber,
        level.levelshade, level.leveloutdoors, level.levelprize, level.levelextra1, level.levelextra2, level.leveltype,
        level.levelexitarea, level.levelexitareax, level.levelexitareay);
    for (auto& code : level.treasure) visit(code);
    for (auto& content : level.treasuretype) visit(content);
    for (auto& store : level.store) visit(store);
}

// Visits the texts in their stored order.
template <typename Level, typename Visit>
void each_text(Level& level, Visit&& visit) {
    visit(level.levelmusic);
    for (auto& message : level.messagetext) visit(message);
    visit(level.levelextra1area);
    visit(level.levelextra2area);
    visit(level.challengemusic);
}

// Notes the first setting or text that would shift the fields behind it.
struct SeparatorCheck {
    std::string_view separator;
    Fault fault;

    void operator()(int) {}
    void operator()(const std::string& value) {
        for (const std::string_view banned : {separator, section_separator}) {
            // Only the first fault is kept. The fields are joined without escapes, so a separator
            // within a value would split it in two when read back.
            if (!fault && value.find(banned) != std::string::npos) {
                fault = '"' + value + "\" may not hold \"" + std::string(banned) + '"';
            }
        }
    }
};

// Notes a text that is no UTF-8, or holds a control character, which no player can type.
struct TypedCheck {
    bool typed = true;

    void operator()(const std::string& value) { typed = typed && is_typed_text(value); }
};

} // namespace

void read_level(std::string_view text, LevelString& level) {
    const auto sections = split(text, section_separator);

    FieldReader settings(sections[0], "a");
    each_setting(level, settings);
    // The reader hands out 0 for a missing shade as well as for a stored 0; number_at tells them
    // apart, so that a stored 0 stays.
    if (std::isnan(settings.number_at(shade_position))) level.levelshade = 1;

    if (sections.size() > 1) each_text(level, FieldReader(sections[1], "_"));
    // for_each keeps one reader for the whole run, so its position moves on from cell to cell.
    // When the section is there but short, the remaining cells become 0, not empty_cell.
    if (sections.size() > 2) std::for_each(level.cells.begin(), level.cells.end(), FieldReader(sections[2], "a"));
}

LevelString read_level(std::string_view text) {
    LevelString level;
    read_level(text, level);
    return level;
}

std::string write_level(const LevelString& level) {
    FieldWriter settings('a');
    FieldWriter texts('_');
    FieldWriter cells('a');
    each_setting(level, settings);
    each_text(level, texts);
    for (const int code : level.cells) cells(code);
    return settings.text.append(section_separator)
        .append(texts.text)
        .append(spare_texts)
        .append(section_separator)
        .append(cells.text);
}

Fault level_fault(const LevelString& level) {
    // Dividing avoids a product that could overflow an int. The height must be known to be at
    // least 1 before it divides. With a height of 44, 2000 / 44 is 45, so a width of 45 passes and
    // 46 does not.
    if (level.levelwidth < 1 || level.levelheight < 1 ||
        level.levelwidth > LevelString::cell_count / level.levelheight) {
        return "a level has 1 to 2000 cells";
    }
    if (!std::all_of(level.cells.begin(), level.cells.end(), is_picture_code)) return "a tile code is 0 to 9999";
    // This is the last setting, with "xxx" right behind it. A value "0x" would give "0xxxx", where
    // a search from the left finds the separator one letter early and leaves an "x" on the first
    // text.
    if (level.store[5].ends_with('x')) return "store5 may not end in \"x\"";

    SeparatorCheck settings{"a"};
    SeparatorCheck texts{"_"};
    each_setting(level, settings);
    each_text(level, texts);
    return settings.fault ? settings.fault : texts.fault;
}

Fault level_string_fault(std::string_view text) {
    const auto sections = split(text, section_separator);
    if (sections.size() != 3) return "a level has three sections";

    const FieldReader texts(sections[1], "_");
    // The count alone would let a filled spare field through, which reading would drop without a
    // word.
    if (texts.size() != text_count + spare_texts.size() || !sections[1].ends_with(spare_texts)) {
        return "a level has seven texts";
    }

    LevelString level;
    FieldReader settings(sections[0], "a");
    // This level is only a place to put the fields. The reader notes a word when it hands one out
    // as a number, so the visit must come before met_word is asked.
    each_setting(level, settings);
    if (settings.size() != setting_count) return "a level has 29 settings";
    if (settings.met_word()) return "a setting that must be a number is a word";

    const FieldReader cells(sections[2], "a");
    if (cells.size() != LevelString::cell_count || !cells.all_numbers()) return "a level has 2000 tile codes";
    const LevelString read = read_level(text);
    TypedCheck typed;
    each_text(read, typed);
    if (!typed.typed) return "a text is not UTF-8, or holds a control character";
    return level_fault(read);
}

} // namespace vandrel
