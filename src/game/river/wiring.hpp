#pragma once

namespace vandrel {

class Game;

// Adds the river ride's scene and brings its pieces to life.
void wire_river(Game& game);

} // namespace vandrel
