// The flute's tune calls a wind that carries the knight to the map.

#include "game/play/leaving.hpp"
#include "game/play/scroll.hpp"
#include "game/play/specials.hpp"
#include "game/shell/overlay.hpp"

namespace vandrel {
namespace {

void charm(GameState& state) {
    state.powers.stopwatch = 140;
    state.play.gamepaused = Paused::flute;
}

void carry_off(Game& game) {
    find_knight(game)->visible = false;
    if (!game.state.map.onmap) game["ground.playershadow"].alpha = 0;
}

// Played on the map, it takes him home to the kingdom.
void warp(Game& game) {
    GameState& state = game.state;
    state.play.enteringarea = EnteringArea::backtomap;
    game.stop_all_sounds();
    state.level.levelmusic = "off";
    state.music.currentmusic = "none";
    game.play(Sound::warped);
    if (!state.map.onmap) return loadnewlevel(game);

    state.level.oldlevelexitarea = 1;
    state.map.mapx = -3681.6;
    state.map.mapy = -1565;
    game.ops.removeallMAPcontrols(game);
    close_overlay(game);
}

} // namespace

void wire_flute(Game& game) {
    constexpr std::string_view clip = "FLUTEFX_175";
    game.stage.on_picture(clip, 4, [&game](Node&) { charm(game.state); });
    game.stage.on_picture(clip, 115, [&game](Node&) { carry_off(game); });
    game.stage.on_picture(clip, 122, [&game](Node&) { warp(game); });
}

} // namespace vandrel
