#pragma once

namespace vandrel {

class Game;

// Attacks and teleports are timed by the knight's animations. This binds what happens on which picture.
void wire_knight_animations(Game& game);

} // namespace vandrel
