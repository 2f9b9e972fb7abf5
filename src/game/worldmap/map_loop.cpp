/*
 * Runs the map's tick in a fixed order. The map scrolls by the speed left from before, and only
 * then are the keys read and the knight posed. The search for spots decides `canenter`, so the
 * enter button and the space bar come after it; a pause skips the search alone. Walls and water
 * are moved last, to where the map has come to lie.
 */
#include "game/worldmap/map_loop.hpp"

#include "game/play/hud.hpp"
#include "game/play/leaving.hpp"
#include "game/worldmap/map_controls.hpp"
#include "game/worldmap/spots.hpp"
#include "game/worldmap/zone_entry.hpp"

namespace vandrel {
namespace {

// The knight's standing pictures; each walking picture comes `walking` later.
enum Facing { right = 1, left, up, down };
// Facing left stands as picture 2 and walks as picture 6.
constexpr int walking = 4;

// The knight stays where he is, so the map moves against his step.
void scroll(Game& game) {
    const MapState& map = game.state.map;
    // `mapwalkspeedy` grows upwards but the stage's y grows downwards, hence the sign.
    const Point step{static_cast<double>(map.mapwalkspeedx), static_cast<double>(-map.mapwalkspeedy)};
    const Point knight = game["knight"].position();
    game["playerpad"].move_to(knight);
    // Two steps ahead, 10 units at speed 5, so that the map stops before the knight is in the
    // wall.
    const Node& sensor = game["sensor"].move_to(knight + step * 2);

    Node& megamap = game["megamap"];
    if (!game["walls"].hits(sensor.position())) megamap.move_to(megamap.position() - step);
}

// The aliens land once the day's prize has been taken.
void show_ship(Game& game) {
    Node& aliens = game["megamap.aliens"];
    Node& ship = game["ship"];
    aliens.scale_x = ship.scale_x = game.state.orders.todaysorderscomplete == OrderProgress::prize_used ? 1 : 0;
    ship.move_to(aliens.to_screen() + Point{25, 25});
}

void pose_knight(Game& game) {
    MapState& map = game.state.map;
    const bool walks = map.mapwalkspeedx != 0 || map.mapwalkspeedy != 0;
    if (map.mapwalkspeedx != 0) map.lastspot = map.mapwalkspeedx < 0 ? left : right;
    else if (walks) map.lastspot = map.mapwalkspeedy > 0 ? up : down;
    game["knight"].show(walks ? map.lastspot + walking : map.lastspot);
}

void obey_space_bar(Game& game) {
    if (!game.state.keys.spaceBar) return;
    if (game.state.map.canenter != CanEnter::none) return mapenter(game);
    game.play(Sound::errorfx);
    game.state.keys.spaceBar = false; // a refused press sounds once
}

} // namespace

void maploop(Game& game) {
    GameState& state = game.state;
    // It runs on below zero, which is what encounter waits for: from 90, the first chance comes on
    // tick 91.
    --state.map.enemyzonepause;
    scroll(game);
    show_ship(game);
    if (state.platform.oncomputer) mapcomputercontrols(state);
    pose_knight(game);

    if (!state.play.paused()) maphitspots1(game);
    game["enterbutton"].show(state.map.canenter == CanEnter::yes ? 1 : 2);
    obey_space_bar(game);

    const Point at = game["megamap"].position();
    game["walls"].move_to(at);
    game["water"].move_to(at);
    showstats(game);
    stack_status_column(game);
    take_logout(game);
}

} // namespace vandrel
