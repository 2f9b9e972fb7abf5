#pragma once

namespace vandrel {

class Game;

// Readies the level's screen and starts the build.
void set_up_level(Game& game);

} // namespace vandrel
