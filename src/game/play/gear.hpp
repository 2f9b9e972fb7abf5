#pragma once

#include "game/shell/game.hpp"

namespace vandrel {

// The values of `currentarmor` that rules name. An armour's item id is its number plus `armour_id_offset`.
namespace armour {
inline constexpr int none = 1;
inline constexpr int plumber = 4;
inline constexpr int hearth = 8;
inline constexpr int diver = 12;
inline constexpr int dragon = 14;
inline constexpr int balloonist = 18;
inline constexpr int brewer = 20;
} // namespace armour

inline constexpr int armour_id_offset = 498;

// Works out everything that `weaponnumber` and `currentarmor` mean in play.
void weaponandarmorscan(Game& game);

// Gives every picture of the knight, in this scene and the next, the gear that he has on.
void dress_knight(Game& game);

} // namespace vandrel
