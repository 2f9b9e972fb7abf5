/*
 * Slides the whole screen to `stage_height` and back with two handlers that share `pausespeed` and
 * the screen's `y`. Each is attached at the start of its slide and detaches itself on arrival.
 * `gamepaused` is set as the slide down begins, and can be cleared only when the way back is
 * finished.
 */
#include "game/level/pause_slide.hpp"

#include "game/items/bag.hpp"
#include "game/level/shades.hpp"

#include <algorithm>

namespace vandrel {
namespace {

constexpr int first_speed = 100;
constexpr int help_page = 9;
constexpr int menu_open = 1;
constexpr int menu_closed = 2;

// Moves the screen one ever shorter step towards a height, and says whether it has arrived.
bool slide_to(Game& game, double goal) {
    PlayState& play = game.state.play;
    double& y = game.screen().y;
    // The step is taken before the speed drops, so with a base of 10 the steps would be at most
    // 100, 90, 80 and so on, down to 10.
    y += std::clamp<double>(goal - y, -play.pausespeed, play.pausespeed);
    play.pausespeed = std::max(play.pausespeed - play.pausespeedbase, play.pausespeedbase);
    return y == goal;
}

void pausingnow(Game& game) {
    GameState& state = game.state;
    state.stats.currentweaponnumber = 0; // so that the gear is worked out anew when play resumes
    state.powers.addedhealth = state.powers.addedostra = 0;
    calculateducks(state);
    if (state.play.pausesaved == help_page) state.play.pausesaved = 1;
    if (slide_to(game, stage_height)) game.detach(pausingnow);
}

void unpausingnow(Game& game) {
    GameState& state = game.state;
    game.ops.weaponandarmorscan(game);
    setshades(game);
    if (!slide_to(game, 0)) return;

    inventoryspotscan(state);
    // In a store, unless the map is up, the game stays paused.
    if (!state.play.instore || state.map.onmap) state.play.gamepaused = Paused::none;
    game["pausemenu"].show(menu_closed);
    game.detach(unpausingnow);
}

} // namespace

void pausenow(Game& game) {
    PlayState& play = game.state.play;
    game.play(Sound::openwindow);
    play.pausespeed = first_speed;
    play.gamepaused = Paused::menu;
    game["pausemenu"].show(menu_open);
    // Both handlers at once would pull the screen opposite ways.
    game.detach(unpausingnow);
    game.attach(pausingnow);
}

void unpausenow(Game& game) {
    game.state.play.pausespeed = first_speed;
    game.detach(pausingnow);
    game.attach(unpausingnow);
}

void calculateducks(GameState& state) {
    state.stats.ducksfound = static_cast<int>(std::count(state.finds.duck.begin(), state.finds.duck.end(), true));
}

} // namespace vandrel
