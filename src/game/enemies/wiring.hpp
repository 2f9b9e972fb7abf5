#pragma once

namespace vandrel {

class Game;

// Whoever adds an enemy other than a missile to a layer also adds one to `totalmonsters`; the enemy takes itself off.
void wire_enemies(Game& game);

} // namespace vandrel
