/*
 * Connects the map's loop, buttons, keys and touch disc to the game, and turns input into the
 * walking speed that maploop scrolls by. Keys are only noted when they change and are read once a
 * tick by mapcomputercontrols, while the disc sets the speed at once. The attached maploop serves
 * as the sign that there is something to undo.
 */
#include "game/worldmap/map_controls.hpp"

#include "game/level/pause_slide.hpp"
#include "game/play/buttons.hpp"
#include "game/play/specials.hpp"
#include "game/worldmap/camps.hpp"
#include "game/worldmap/map_loop.hpp"
#include "game/worldmap/zone_entry.hpp"

#include <cmath>

namespace vandrel {
namespace {

// A finger this near the disc's middle points nowhere.
constexpr double disc_hub = 18;

// On the map the knight walks in one of four ways at a time.
void walk(MapState& map, Direction way) {
    // The comparisons subtract to 1, 0 or -1: at speed 5, left gives x -5 and y 0. Writing both
    // axes stops the earlier one.
    map.mapwalkspeedx = map.mapwalkspeed * ((way == Direction::right) - (way == Direction::left));
    map.mapwalkspeedy = map.mapwalkspeed * ((way == Direction::up) - (way == Direction::down));
}

void hold_key(KeyState& keys, Key key, bool down) {
    if (key == Key::left || key == Key::a) keys.leftArrow = down;
    if (key == Key::up || key == Key::w) keys.upArrow = down;
    if (key == Key::right || key == Key::d) keys.rightArrow = down;
    if (key == Key::down) keys.downArrow = down;
    if (key == Key::space) keys.spaceBar = down;
}

void steer(MapState& map, Point finger) {
    // The speed is left alone, so a finger that slides across the middle keeps the knight walking
    // as before.
    if (std::hypot(finger.x, finger.y) < disc_hub) return;
    // The longer axis wins and a tie is vertical: (30, -20) walks right, (20, -30) walks up.
    if (std::abs(finger.x) > std::abs(finger.y)) walk(map, finger.x < 0 ? Direction::left : Direction::right);
    else walk(map, finger.y < 0 ? Direction::up : Direction::down);
}

void add_touch_controls(Game& game) {
    MapState& map = game.state.map;
    Node& disc = game["controldisc"];
    const auto follow = [&map, &disc](const Pointer& finger) { steer(map, disc.from_stage(finger.at)); };
    disc.on_press(follow).on_drag(follow).on_release([&map](const Pointer&) { walk(map, Direction::off); });
    game["enterbutton"].on_press([&game](const Pointer&) { mapenter(game); });
    game["specialbutton"].on_click([&game] { usingspecial(game); });
}

} // namespace

void addallMAPcontrols(Game& game) {
    game.attach(maploop);
    game["pausebutton"].on_click([&game] { pausenow(game); });
    game["foodbutton"].on_click([&game] { eatfoodfunc(game); });
    if (!game.state.platform.oncomputer) return add_touch_controls(game);
    game.stage.input().on_key([&game](Key key, bool down) { hold_key(game.state.keys, key, down); });
}

void removeallMAPcontrols(Game& game) {
    if (!game.attached(maploop)) return;
    game.detach(maploop);
    // Detaching maploop does not end the placing loop, which has to give its count back.
    abandon_camp_placing(game);
    game.stage.input().on_key({});
    for (const char* control : {"pausebutton", "foodbutton", "specialbutton", "enterbutton", "controldisc"})
        game[control].on_click({}).on_press({}).on_drag({}).on_release({});
}

void mapcomputercontrols(GameState& state) {
    const KeyState& keys = state.keys;
    // When several keys are held, left beats right, right beats up and up beats down. With none
    // held the knight stops.
    if (keys.leftArrow) walk(state.map, Direction::left);
    else if (keys.rightArrow) walk(state.map, Direction::right);
    else if (keys.upArrow) walk(state.map, Direction::up);
    else walk(state.map, keys.downArrow ? Direction::down : Direction::off);
}

} // namespace vandrel
