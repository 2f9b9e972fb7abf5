#pragma once

#include "game/shell/game.hpp"

namespace vandrel {

// A game with every scene, actor and operation wired in, standing on its first step.
std::unique_ptr<Game> make_game(const Library& library, Ports ports, Settings settings);

} // namespace vandrel
