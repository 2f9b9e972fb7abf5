#pragma once

namespace vandrel {

class Game;

// Adds the scene in which levels are played.
void wire_level(Game& game);

} // namespace vandrel
