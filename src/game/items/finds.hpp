#pragma once

namespace vandrel {

class Game;

// Gives the knight one of an item and queues its announcement. False when there is no room, and nothing changes.
bool take_find(Game& game, int id);

// What becomes of a loose item that he runs into, in a level or on the river.
enum class Pickup { taken, eaten, left };

// Takes it, or eats it on the spot when it is food and the bag is full. Renews the full-bag flag.
Pickup pick_up(Game& game, int id);

} // namespace vandrel
