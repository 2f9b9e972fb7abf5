#pragma once

#include "game/shell/device.hpp"
#include "game/shell/state.hpp"

namespace vandrel {

inline constexpr int default_steps = 10;

// Gives one batch of records their defaults. Steps 1 to 10 together make a fresh start. The first clears the
// platform and account records, so the version check and the remembered login come right after it.
void apply_default_step(GameState& state, int step, const Device& device);

// Moves the side controls outward to suit the screen's proportions.
void checkadmeasure(GameState& state);

// Clears what belongs to one level, before the next is built.
void resetzone(GameState& state);

// Drops the coloured keys, which last for one outing.
void returntomap(GameState& state);

// Takes day or night and the clock's text from the device's local time.
void findthesun(GameState& state, int hour, int minute);

} // namespace vandrel
