#pragma once

namespace vandrel {

class Game;

void wire_play(Game& game);

} // namespace vandrel
