/*
 * Connects the notices, the placed pickups and the chests to one game.
 */
#include "game/items/wiring.hpp"

#include "game/items/chests.hpp"
#include "game/items/notices.hpp"
#include "game/items/pickups.hpp"

namespace vandrel {

void wire_items(Game& game) {
    bind_notices(game);
    bind_pickups(game);
    bind_chests(game);
}

} // namespace vandrel
