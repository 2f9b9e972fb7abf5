#pragma once

#include "game/shell/sounds.hpp"

#include <string_view>

namespace vandrel {

// Which kind of exclamation follows a find's text.
enum class Cheer { none, brief, loud };

struct Announcement {
    int id;
    std::string_view text;
    Sound sound;
    Cheer cheer = Cheer::none;
};

// What a find says and sounds like, if it has words of its own.
const Announcement* announcement_of(int id);

// What the news line tells of a rare find; empty for any other.
std::string_view news_of(int id);

} // namespace vandrel
