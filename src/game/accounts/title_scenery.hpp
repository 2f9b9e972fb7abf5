#pragma once

namespace vandrel {

class Game;

// Slides the title's landscape one tick's worth to the left, the nearer rows faster.
void movepictures(Game& game);

} // namespace vandrel
