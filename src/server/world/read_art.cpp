// The few sizes of the art that the world check measures by, read from the clip files as the artist writes them.

#include "server/world/tiles.hpp"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace vandrel::server {
namespace {

namespace fs = std::filesystem;

struct Line {
    int number = 0;
    std::vector<std::string> words;
};

// Each line's words, a quoted text counting as its words.
std::vector<Line> read_lines(const fs::path& file) {
    std::ifstream in(file);
    if (!in) throw Problem{{file.string()}, "cannot be read"};
    std::vector<Line> lines;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        std::erase(text, '"');
        std::istringstream words(text);
        Line& line = lines.emplace_back(Line{number});
        for (std::string word; words >> word;) line.words.push_back(word);
    }
    return lines;
}

double read_number(const std::string& word, const fs::path& file, const Line& line) {
    std::size_t used = 0;
    try {
        const double value = std::stod(word, &used);
        if (used == word.size()) return value;
    } catch (const std::logic_error&) {
    }
    throw Problem{{file.string(), line.number}, fmt::format("\"{}\" is not a number", word)};
}

// What a `define` line gives a name.
double defined(const std::vector<Line>& lines, std::string_view name, const fs::path& file) {
    for (const Line& line : lines) {
        if (line.words.size() == 3 && line.words[0] == "define" && line.words[1] == name)
            return read_number(line.words[2], file, line);
    }
    throw Problem{{file.string()}, fmt::format("defines no `{}`", name)};
}

// The `box` of a clip, its first line of that kind.
Box box_of(const std::vector<Line>& lines, std::string_view clip, const fs::path& file) {
    bool inside = false;
    for (const Line& line : lines) {
        if (!line.words.empty() && line.words[0] == "clip")
            inside = line.words.size() > 1 && line.words[1].starts_with(fmt::format("{}(", clip));
        if (!inside || line.words.size() != 5 || line.words[0] != "box") continue;
        return {read_number(line.words[1], file, line), read_number(line.words[2], file, line),
                read_number(line.words[3], file, line), read_number(line.words[4], file, line)};
    }
    throw Problem{{file.string()}, fmt::format("gives the clip `{}` no box", clip)};
}

} // namespace

ArtSizes read_art_sizes(const fs::path& art_folder) {
    const fs::path sizes = art_folder / "sizes.clips", bosses = art_folder / "enemies/bosses.clips";
    const std::vector<Line> lines = read_lines(sizes);
    return {.knight_x = defined(lines, "knight_x", sizes),
            .knight_y = defined(lines, "knight_y", sizes),
            .scale = defined(lines, "knight_scale", sizes),
            .boss = box_of(read_lines(bosses), "BossFrame", bosses)};
}

} // namespace vandrel::server
