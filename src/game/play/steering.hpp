#pragma once

#include "game/shell/game.hpp"

// The keys and the touch disc, which levels, the map and the river share.

namespace vandrel {

// Whether this device plays with keys and a mouse rather than with fingers.
bool uses_keys(const GameState& state);

// Keeps `state.keys` up to date. Letting go of the keyboard clears them all.
void listen_to_keys(Game& game);
void ignore_keys(Game& game);

// Keeps `moving` and the node `controlsensor` with the finger that last came down on `controldisc`.
void listen_to_disc(Game& game);
void ignore_disc(Game& game);

struct Steering {
    Direction lr = Direction::off;
    Direction ud = Direction::off;
};

// Left wins over right, and up over down.
Steering key_steering(const KeyState& keys);
Steering disc_steering(const Game& game);

// Sets `movinglr` and `movingud`; the wrong way round while he is drunk.
void steer(GameState& state, Steering steering);

} // namespace vandrel
