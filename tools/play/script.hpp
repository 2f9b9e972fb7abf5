#pragma once

#include "play/table.hpp"

namespace vandrel::play {

struct Tally {
    int passed = 0;
    int failed = 0;
};

// Plays the scenarios of a file whose names contain `only`. A failure is printed and ends that scenario alone.
Tally play_file(const Shared& shared, const std::filesystem::path& file, std::string_view only);

// Carries out one line of a scenario.
void play_line(Table& table, std::string_view line);

} // namespace vandrel::play
