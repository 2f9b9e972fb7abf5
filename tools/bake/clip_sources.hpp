#pragma once

#include "bake/files.hpp"

#include <array>
#include <map>

namespace vandrel::bake {

struct SourceLine {
    // "file:line", for messages.
    std::string place;
    std::vector<std::string> words;
};

// A clip or a template as it was written.
struct ClipSource {
    std::string place;
    // Each "name" or "name=default".
    std::vector<std::string> parameters;
    std::vector<SourceLine> lines;
};

// A use of a clip: "Name" or "Name(argument, ...)".
struct Call {
    std::string name;
    std::vector<std::string> arguments;

    explicit Call(std::string_view word);
};

// Everything that the .clips files and the tile catalogue say.
struct ClipSources {
    std::map<std::string, ClipSource, std::less<>> clips;
    std::map<std::string, std::string, std::less<>> values;
    // The solid rectangles of each tile code, as "X Y W H".
    std::map<int, std::vector<std::array<double, 4>>> solids;

    void read_clips(std::string_view text, const std::string& file);
    void read_catalogue(const fs::path& file);
};

} // namespace vandrel::bake
