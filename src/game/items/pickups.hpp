#pragma once

namespace vandrel {

class Game;

// Brings `AllItems_PickUps` to life: the items that a level's author has placed, each on the picture of its id.
void bind_pickups(Game& game);

} // namespace vandrel
