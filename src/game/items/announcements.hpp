#pragma once

namespace vandrel {

class Game;

// The moment a find is shown: chooses `popuptext`, plays its sound and the knight's cheer, and credits a token.
void itemlist(Game& game, int id);

} // namespace vandrel
