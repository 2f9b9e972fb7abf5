/*
 * Runs three short interludes, at the inn, out of the cannon and through the portal, each a
 * timeline of sounds that ends by changing the scene. Before leaving, the closing step writes into
 * the game state where the knight is to arrive. PortalScene holds two trips on one timeline: the
 * first leaves at step 141, and the second starts at "red" and leaves at 292.
 */
#include "game/cutscenes/side_scenes.hpp"

#include "game/shell/game.hpp"
#include "game/shell/voices.hpp"
#include "records/number.hpp"

#include <algorithm>

namespace vandrel {
namespace {

void wake_up(Game& game) {
    // The nap flag is cleared as it is read, so the next night at the inn returns to the saved
    // area instead of the house.
    if (std::exchange(game.state.editor.housenap, false)) return game.go(SceneId::house);
    game.state.level.areaname = game.state.level.savedareaname;
    game.go(SceneId::game);
}

void cry_out(Game& game) {
    playerscan(game);
    if (game.state.voices.currentplayer == Voice::grudge) game.play(Sound::grudge_cannon);
}

void land_on_map(Game& game) {
    constexpr int where_stored = 99;
    game.play(Sound::exitarea);
    game.state.play.enteringarea = EnteringArea::backtomap;
    game.state.level.levelexitarea = where_stored;
    game.state.level.entrypoint = EntryPoint::none;
    game.state.play.gamepaused = Paused::none;
    game.go(SceneId::map);
}

void leave_portal(Game& game, bool to_maze) {
    GameState& state = game.state;
    state.play.portaled = true;
    // A maze replaces the level code that was set; any other trip keeps it and asks for the title
    // to be shown.
    if (to_maze) state.level.levelcode = pick_maze(game.random.draw(), state.map.maxmazes);
    else state.play.showtitle = ShowTitle::show;
    game.go(SceneId::game);
}

// maze_levelcode stands for "some maze" until leave_portal puts a drawn code in its place. The
// test is made when step 141 is reached, not when the scene is built.
bool maze_ahead(const GameState& state) {
    return state.play.enteringarea == EnteringArea::forced2 && state.level.levelcode == maze_levelcode;
}

} // namespace

InnScene::InnScene(Game& game)
    : Scene(game, "InnScene",
            {
                {30, "", [&game] { vandrelsleeping(game); }},
                {140, "", [&game] { wake_up(game); }},
            }) {}

BoomScene::BoomScene(Game& game)
    : Scene(game, "BoomScene",
            {
                {60, "", [&game] { cry_out(game); }},
                {212, "", [&game] { land_on_map(game); }},
            }) {}

PortalScene::PortalScene(Game& game)
    : Scene(game, "PortalScene",
            {
                {3, "", [&game] { vandrelportalin(game); }},
                {70, "", [&game] { vandrelportalout(game); }},
                {141, "", [&game] { leave_portal(game, maze_ahead(game.state)); }},
                {142, "red"},
                {153, "", [&game] { game.play(Sound::poweringup); }},
                {154, "", [&game] { vandrelportalin(game); }},
                {221, "", [&game] { vandrelportalout(game); }},
                {292, "", [&game] { leave_portal(game, false); }},
            }) {}

int pick_maze(double draw, int maxmazes) {
    constexpr int before_first = 90;
    // Rounding can give 0, which is raised to 1. With maxmazes 5, a draw of 0.05 gives 0.25, then
    // 0, then 1, and so code 91; a draw of 0.95 gives 4.75, then 5, and so 95.
    return before_first + std::min(std::max(round_to_int(draw * maxmazes), 1), maxmazes);
}

} // namespace vandrel
