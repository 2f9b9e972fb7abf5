#pragma once

namespace vandrel {

class Game;

// Finds out what the knight stands or swims in, lets it act on him, and splashes as he goes in.
void tick_terrain(Game& game);

} // namespace vandrel
