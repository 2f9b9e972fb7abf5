#pragma once

namespace vandrel {

class Game;

void wire_towns(Game& game);

} // namespace vandrel
