#pragma once

#include "engine/node.hpp"
#include "game/shell/state.hpp"

// The spots in which the pause menu and the house show stacks. Each is a clip `ItemSpot`.

namespace vandrel {

inline constexpr int spots_a_page = 16;

// How a stack's amount is shown.
enum class Amount { count, wear, none };

// An empty slot's spot is unseen, but still takes clicks.
void show_spot(Node& spot, Slot slot, Amount amount);

// The spot at a place of a page, 1 to 16.
Node& spot_of(Node& page, int place);

// Fills a page's spots from the bag, with a lock on each slot that the ducks have yet to open, or from the chest.
void show_bag_page(Node& page, const GameState& state, int number);
void show_chest_page(Node& page, const GameState& state, int number);

} // namespace vandrel
