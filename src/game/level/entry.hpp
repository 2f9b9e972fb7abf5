#pragma once

namespace vandrel {

class Game;

// Clears what belongs to one visit and asks for the level. The scene plays on once it has been read.
void enter_level(Game& game);

} // namespace vandrel
