#pragma once

namespace vandrel {

class Game;

// Gives the level three chances of a piece of trash on one of its trash spots.
void scatter_trash(Game& game);

} // namespace vandrel
