/*
 * Reads the .clips texts and the tile catalogue into the maps that the expander later looks names
 * up in. read_clips() goes line by line: a 'clip' line opens an entry, the lines after it are kept
 * there as unexpanded words, and a 'define' ends the entry. read_catalogue() turns each tile into
 * three values and a list of solids.
 */
#include "bake/clip_sources.hpp"

#include "engine/library.hpp"
#include "engine/words.hpp"

#include <fmt/format.h>
#include <toml++/toml.h>

namespace vandrel::bake {
namespace {

constexpr double cell = 64;

std::vector<std::array<double, 4>> solids_of(const toml::table& tile, double width, double height) {
    std::vector<std::array<double, 4>> solids;
    // 'solid = true' covers the whole tile: a size of 2 by 1 gives 0 0 128 64. A list of boxes is
    // not a bool, so it is left to the next case, where a number missing from a box counts as 0.
    if (tile["solid"].value_or(false)) solids.push_back({0, 0, width * cell, height * cell});
    if (const toml::array* list = tile["solid"].as_array()) {
        for (const toml::node& entry : *list) {
            const toml::node_view box(entry);
            solids.push_back({box[0].value_or(0.0), box[1].value_or(0.0), box[2].value_or(0.0), box[3].value_or(0.0)});
        }
    }
    return solids;
}

} // namespace

// 'Door(red,open)' has 14 characters and a name of 4, so the 8 after the bracket, 'red,open', are
// split at the comma. A clip's heading is read the same way, its arguments being the parameters.
Call::Call(std::string_view word) : name(word.substr(0, word.find('('))) {
    if (name.size() == word.size()) return;
    if (!word.ends_with(')')) throw ArtError("a bracket is left open");
    for (const std::string_view argument :
         pieces_of(word.substr(name.size() + 1, word.size() - name.size() - 2), ',')) {
        arguments.emplace_back(argument);
    }
}

void ClipSources::read_clips(std::string_view text, const std::string& file) {
    ClipSource* clip = nullptr;
    for (int number = 1; !text.empty(); ++number) {
        const std::string place = fmt::format("{}:{}", file, number);
        try {
            const auto words = words_of(next_line(text));
            if (words.empty()) continue;
            if (words[0] == "define" && words.size() == 3) {
                if (!values.emplace(words[1], unquoted(words[2])).second)
                    throw ArtError("that name is defined already");
                clip = nullptr;
            } else if (words[0] == "clip" && words.size() == 2) {
                const Call heading(words[1]);
                const auto [entry, fresh] = clips.emplace(heading.name, ClipSource{place, heading.arguments});
                if (!fresh) throw ArtError("there is a clip of that name at " + entry->second.place);
                // Entries of a std::map stay where they are when others are added, so the pointer
                // holds until the next heading.
                clip = &entry->second;
            } else if (clip) {
                clip->lines.push_back({place, {words.begin(), words.end()}});
            } else {
                throw ArtError("expected 'clip NAME' or 'define NAME VALUE'");
            }
        } catch (const ArtError& error) {
            throw std::runtime_error(place + ": " + error.what());
        }
    }
}

void ClipSources::read_catalogue(const fs::path& file) {
    try {
        const toml::table catalogue = toml::parse_file(file.string());
        if (!catalogue["tiles"].is_table()) throw std::runtime_error(file.string() + ": there is no [tiles] table");
        for (const auto& [code, entry] : *catalogue["tiles"].as_table()) {
            const toml::table* tile = entry.as_table();
            if (!tile) throw std::runtime_error(fmt::format("{}: tile {} is not a table", file.string(), code.str()));
            const double width = (*tile)["size"][0].value_or(1.0);
            const double height = (*tile)["size"][1].value_or(1.0);
            // Clips reach these by names such as {tile.7.width}. A tile without a size is 1 by 1,
            // and one without a name gets an empty text.
            values[fmt::format("tile.{}.name", code.str())] = (*tile)["name"].value_or("");
            values[fmt::format("tile.{}.width", code.str())] = fmt::to_string(width);
            values[fmt::format("tile.{}.height", code.str())] = fmt::to_string(height);
            solids[read_whole(code.str())] = solids_of(*tile, width, height);
        }
    } catch (const toml::parse_error& error) {
        throw std::runtime_error(
            fmt::format("{}:{}: {}", file.string(), error.source().begin.line, error.description()));
    }
}

} // namespace vandrel::bake
