#pragma once

#include "game/shell/game.hpp"

// The knight's ten pooled shots. They hurt nothing themselves: each target tests itself against them.

namespace vandrel {

// The clip of `state.shots.proj[slot]`. Its picture is the shot's kind.
Node& shot_clip(const Game& game, int slot);

bool shot_parked(const Node& shot);
// Uses a shot up, which frees its slot at once.
void park_shot(Node& shot);

// Fires a shot of kind `projtype` the way he faces. With ten in the air it is lost.
void projshoot(Game& game);

// Fires what his power-up, weapon or armour shoots.
void shootprojspecial(Game& game);

// Flies the shots, paused or not.
void projmoving(Game& game);

} // namespace vandrel
