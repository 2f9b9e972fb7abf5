#pragma once

#include "engine/node.hpp"

namespace vandrel {

class Game;

// Notices fade and leave by themselves, also while play is paused.

inline constexpr Point saved_notice_spot{512, 730};

// Shows nothing to a guest, who is never saved.
void gamesavedtext(Game& game);
void show_low_life(Game& game);

// The looks of a floating number: the pictures of the clip `PlusPoints`.
enum class Points { dealt = 1, won, taken, healed };

// Lets a number such as "-12" rise from a point of a layer.
Node& add_points(Node& layer, Point at, Points look, std::string text, double scale);

// Lets `addedhealth` and `addedostra` rise above a figure of the screen, such as the knight.
void add_rising_gains(Game& game, const Node& figure);

// The same above the river's tube.
void statsup2(Game& game);

// `statsup` or `statsup2`, by where he is.
void show_gains(Game& game);

// The sparkle of a find that appears or is taken, at the top left of its cell.
void showspark(Game& game, Point cell, double scale = 1.5);

void bind_notices(Game& game);

} // namespace vandrel
