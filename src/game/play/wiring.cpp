#include "game/play/wiring.hpp"

#include "game/play/controls.hpp"
#include "game/play/effects.hpp"
#include "game/play/gamecycle.hpp"
#include "game/play/gear.hpp"
#include "game/play/hud.hpp"
#include "game/play/leaving.hpp"
#include "game/play/player.hpp"
#include "game/play/specials.hpp"
#include "game/play/swings.hpp"

namespace vandrel {

void wire_play(Game& game) {
    game.ops.gamecycle = gamecycle;
    game.ops.addallcontrols = addallcontrols;
    game.ops.removeallcontrols = removeallcontrols;
    game.ops.loadnewlevel = loadnewlevel;
    game.ops.weaponandarmorscan = weaponandarmorscan;
    game.ops.statsup = statsup;

    game.bind<Player>("Player");
    wire_knight_animations(game);
    wire_blasts(game);
    wire_hazards(game);
    wire_flute(game);
    dress_knight(game);
}

} // namespace vandrel
