#pragma once

namespace vandrel {

class Game;

void wire_items(Game& game);

} // namespace vandrel
