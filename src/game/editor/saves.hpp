#pragma once

#include "game/shell/game.hpp"

namespace vandrel {

// Plays the error sound and, in the editors, says why.
void refuse_edit(Game& game, std::string why);

// Whether a save that succeeds is shown and heard. One that fails always is.
enum class Announce { no, yes };

// Writes the area's zones into `savetext` and sends them.
void buildareastring(Game& game, Announce announce);

// Writes the level into `savetext` and sends it. `create` tells the server whether the level is new to it.
void buildlevelstring(Game& game, std::string create, Announce announce);

} // namespace vandrel
