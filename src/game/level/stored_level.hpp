#pragma once

#include "game/shell/state.hpp"
#include "records/level_string.hpp"

// Between the stored form of levels and areas and the game's records of them.

namespace vandrel {

// The level's header and grid as they would be stored.
LevelString stored_level(const GameState& state);

// Reads `levelstring` into the level's header and grid, unless the editor holds a new level there.
void parseallleveldata(GameState& state);

// Reads the zones of the area in `levelstring`.
void parseallareadata(GameState& state);

// Takes the text of a level's reply, and says whether it is an answer. "nothing" is one, and leaves the level read
// last.
bool take_level_reply(GameState& state, std::string levelstring);

} // namespace vandrel
