#pragma once

namespace vandrel {

class Game;

// Adds the yard builder's scene, and brings the houses of a played yard to life.
void wire_yard(Game& game);

} // namespace vandrel
