/*
 * Takes the knight off the map by one shared path, leave_map, which lets go of the keys, marks the
 * entry as under way and notes where the map stood. The callers differ in the `enteringarea` they
 * set, in their sounds and in whether they save.
 */
#include "game/worldmap/zone_entry.hpp"

#include "game/shell/overlay.hpp"
#include "game/worldmap/map_controls.hpp"
#include "records/number.hpp"

namespace vandrel {
namespace {

void leave_map(Game& game, EnteringArea way) {
    GameState& state = game.state;
    KeyState& keys = state.keys;
    keys.leftArrow = keys.rightArrow = keys.upArrow = keys.downArrow = keys.spaceBar = false;
    state.level.oldlevelexitarea = state.level.levelexitarea;
    state.map.canenter = CanEnter::entering;
    removeallMAPcontrols(game);
    state.play.enteringarea = way;
    close_overlay(game);
    state.map.mapx = round_half_up(game["megamap"].x);
    state.map.mapy = round_half_up(game["megamap"].y);
}

} // namespace

void mapenterfunction(Game& game) {
    leave_map(game, EnteringArea::chosen);
    // Saving comes last, when `mapx`, `mapy` and `enteringarea` already hold their new values.
    game.ops.saveuserdata(game);
}

void forceenter(Game& game) {
    leave_map(game, EnteringArea::forced);
    game.stop_all_sounds();
    game.play(Sound::challengefx);
}

void forceenter2(Game& game) {
    leave_map(game, EnteringArea::forced2);
    game.play(Sound::challengefx);
}

void mapenter(Game& game) {
    if (game.state.map.canenter == CanEnter::yes && !game.state.play.paused()) mapenterfunction(game);
}

} // namespace vandrel
