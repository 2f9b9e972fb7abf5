/*
 * Hands the game to the bind function of each group of objects, one after another, so a single
 * call registers them all.
 */
#include "game/objects/wiring.hpp"

namespace vandrel {

void wire_objects(Game& game) {
    bind_switches(game);
    bind_locks_and_traps(game);
    bind_launchers_and_teleporters(game);
    bind_carts(game);
    bind_order_pads(game);
    bind_prizes(game);
    bind_signs_and_mats(game);
    bind_fishing(game);
    bind_decor(game);
    bind_scenery(game);
    bind_quarry(game);
    bind_weather(game);
    bind_gem_pick(game);
}

} // namespace vandrel
