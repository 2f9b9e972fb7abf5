#pragma once

namespace vandrel {

class Game;

void wire_accounts(Game& game);

} // namespace vandrel
