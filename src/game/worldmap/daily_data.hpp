#pragma once

#include "game/shell/game.hpp"

namespace vandrel {

// Asks for the day's order, weather and spots, and calls `loaded` once they are in the state. Nothing is retried.
void loadmapdata(Game& game, std::function<void()> loaded);

// Takes the day's data from a reply, and notes in `resetworld` that a new order has begun. False when the reply holds
// no day, which changes nothing.
bool runmaploader(GameState& state, const Form& reply);

// Renews the world for a new order: star shards, monster camps and quarries.
void resettheworld(Game& game);

} // namespace vandrel
