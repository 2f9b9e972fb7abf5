/*
 * Binds the store window and hands the game its town loader.
 */
#include "game/towns/wiring.hpp"

#include "game/towns/store_screen.hpp"
#include "game/towns/town.hpp"

namespace vandrel {

void wire_towns(Game& game) {
    game.bind<StoreScreen>("STORES_237");
    game.ops.loadalltowndata = loadalltowndata;
}

} // namespace vandrel
