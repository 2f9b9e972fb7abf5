/*
 * Turns a level's drawn map into tile codes through a legend. extended lays one entry, a short
 * text or a table, over the legend handed in, so legends can be stacked before use. read_map then
 * looks up each character in the finished legend and fills the level's record.
 */
#include "records/fields.hpp"
#include "records/number.hpp"
#include "records/text.hpp"
#include "server/world/readers.hpp"

#include <fmt/format.h>
#include <sstream>

namespace vandrel::server {
namespace {

// A map's characters may be any of UTF-8's, since there are far more tiles than ASCII has signs.
std::vector<std::string_view> characters(std::string_view text) {
    const auto continues = [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; };
    std::vector<std::string_view> all;
    while (!text.empty()) {
        // Starting at 1 takes at least one byte each time round, so even a stray continuation byte
        // cannot stall the loop.
        std::size_t size = 1;
        while (size < text.size() && continues(text[size])) ++size;
        all.push_back(text.substr(0, size));
        text.remove_prefix(size);
    }
    return all;
}

// "#=2 k=605"
Legend read_short_legend(const Entry& entry) {
    Legend legend;
    std::istringstream words(entry.text());
    for (std::string word; words >> word;) {
        const std::string_view character = characters(word).front();
        const int code = to_int(word.substr(word.rfind('=') + 1));
        // Building the word again from its parts catches whatever to_int let by: "#=02" becomes
        // "#=2" and differs, and a word without "=" can never match. The last "=" divides, so
        // "==605" gives "=" the code 605.
        if (word != fmt::format("{}={}", character, code) || !is_picture_code(code)) {
            entry.fail(fmt::format("holds \"{}\", which is not CHARACTER=CODE", word));
        }
        if (!legend.emplace(character, code).second) entry.fail(fmt::format("gives \"{}\" twice", character));
    }
    return legend;
}

} // namespace

Legend extended(Legend legend, const Entry* entry) {
    if (!entry) return legend;
    if (entry->is_text()) {
        // Assignment replaces an inherited meaning, while a character given twice within the one
        // text has already failed.
        for (const auto& [character, code] : read_short_legend(*entry)) legend[character] = code;
        return legend;
    }
    for (const Entry& member : entry->members()) {
        if (characters(member.key()).size() != 1) member.fail("is not one character");
        legend[member.key()] = member.number(0, 9999);
    }
    return legend;
}

void read_map(const Entry& map, const Legend& legend, Level& level) {
    auto rows = split(map.text(), "\n");
    // A newline at the end leaves one empty row. Only that one is dropped.
    if (rows.back().empty()) rows.pop_back();
    const std::size_t width = rows.empty() ? 0 : characters(rows.front()).size();
    if (width == 0 || width * rows.size() > LevelString::cell_count) {
        map.fail(fmt::format("is {} x {}, but a level has 1 to 2000 cells", width, rows.size()));
    }
    level.record.levelwidth = static_cast<int>(width);
    level.record.levelheight = static_cast<int>(rows.size());
    level.first_row = {map.where().file, map.where().line + 1};

    Where where = level.first_row;
    int cell = 0;
    for (const std::string_view text : rows) {
        const auto row = characters(text);
        if (row.size() != width) {
            throw Problem{where, fmt::format("this row has {} cells, but the first has {}", row.size(), width)};
        }
        for (const std::string_view character : row) {
            const auto found = legend.find(character);
            if (found == legend.end()) throw Problem{where, fmt::format("no legend has \"{}\"", character)};
            // Cells count from 1, row by row, as TileMap::number does.
            level.record.cells[++cell] = found->second;
        }
        ++where.line;
    }
}

} // namespace vandrel::server
