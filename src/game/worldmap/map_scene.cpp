/*
 * Builds the world map: empties the old spots, requests the day and lays everything out once the
 * day is in the state. The scene stops at its third picture, and only a successful loadmapdata
 * moves it on to "setup"; otherwise the waiting screen stays. set_up then prepares the state,
 * places and dresses the map, and starts the controls. Its last steps depend on their order, since
 * camps are cleared, renewed and saved before the loop that places them begins.
 */
#include "game/worldmap/map_scene.hpp"

#include "game/items/bag.hpp"
#include "game/items/loot.hpp"
#include "game/level/build_spots.hpp"
#include "game/level/shades.hpp"
#include "game/shell/defaults.hpp"
#include "game/shell/overlay.hpp"
#include "game/shell/state/words.hpp"
#include "game/worldmap/camps.hpp"
#include "game/worldmap/daily_data.hpp"
#include "game/worldmap/map_controls.hpp"
#include "game/worldmap/spots.hpp"
#include "records/number.hpp"

namespace vandrel {
namespace {

// A level with this `levelexitarea` returns the knight to where he entered it.
constexpr int exit_where_entered = 99;

void begin_visit(GameState& state) {
    MapState& map = state.map;
    map.mapwalkspeed = 5;
    map.mapwalkspeedx = map.mapwalkspeedy = 0;
    map.lastspot = 1;
    // 90 ticks without encounters, so that the knight is not caught as soon as he arrives.
    map.enemyzonepause = 30 * 3;
    // maphitspoton opens a sign only when these two differ, so both are emptied for the first spot
    // to be announced.
    map.messagetext = map.messagenowtext = "";
    map.tokensneeded = map.currentmapmystery = 0;
    map.canenter = CanEnter::none;
    map.needmoretokens = false;

    state.play.unloadall = false;
    state.play.gamepaused = Paused::none;
    state.play.showtitle = ShowTitle::show;
    state.level.entrypoint = EntryPoint::none;
}

// Ends what lasts for one outing, a mini-quest that was lost or left among it.
void end_outing(GameState& state) {
    state.action.fairywater = FairyWater::none;
    state.status.burning = false;
    // leave_after_ending takes this flag down when a mini-quest is finished, so one still raised
    // here was not finished.
    if (std::exchange(state.orders.questmastermode, false)) state.play.portaled = false;
    returntomap(state);
    resettrash(state);
}

// Where the map lies for this way of coming to it; nothing leaves it as it was laid out.
std::optional<Point> take_arrival(GameState& state) {
    LevelRecord& level = state.level;
    const Point held{state.map.mapx, state.map.mapy};
    const EnteringArea way = state.play.enteringarea;
    if (way != EnteringArea::startinggame && way != EnteringArea::backtomap) return std::nullopt;
    // The way is spent once used. Any other way returned above and stays in the state.
    state.play.enteringarea = EnteringArea::none;

    if (way == EnteringArea::startinggame) return Point{round_half_up(held.x), round_half_up(held.y)};
    // A level that names its own exit moves the map to `levelexitareax` and `levelexitareay`. With
    // 99, or after the flute, the map returns to the position held in `mapx` and `mapy`.
    if (level.levelexitarea != exit_where_entered && !state.powers.usedflute)
        return Point{static_cast<double>(level.levelexitareax), static_cast<double>(level.levelexitareay)};
    state.powers.usedflute = false;
    // Only this branch puts the earlier exit back, so the 99 does not outlast the return it was
    // set for.
    level.levelexitarea = level.oldlevelexitarea;
    return held;
}

void place_map(Game& game) {
    GameState& state = game.state;
    Node& megamap = game["megamap"];
    if (const std::optional<Point> at = take_arrival(state)) megamap.move_to(*at).show(to_word(state.clock.dayornight));
    // The walls must lie exactly on the map, since maploop tests the knight's next step against
    // them.
    game["walls"].move_to(megamap.position()).show("walls1");
    game["water"].move_to(megamap.position());
    // Read back from the node, so that they are also right when no arrival moved it.
    state.map.mapx = megamap.x;
    state.map.mapy = megamap.y;
}

void spread_controls(Game& game) {
    const int adjust = game.state.platform.buttonadjust;
    // The controls move outwards by the same amount: an adjustment of 20 takes these 20 to the
    // left and the next row 20 to the right.
    for (const char* left : {"controldisc", "topleft", "foodbutton"}) game[left].x -= adjust;
    for (const char* right : {"pausebutton", "enterbutton", "specialbutton"}) game[right].x += adjust;
    // Far off the stage, where it cannot be seen or pressed.
    game["topleft.edityardbutton"].y = -10000;

    const bool keyboard = game.state.platform.oncomputer;
    game["controldisc"].visible = !keyboard;
    game["enterbutton"].set_look("how", keyboard ? 2 : 1);
}

// The server chooses each spot's look. One that the art lacks keeps the plain signpost.
template <int N>
void dress_spots(Game& game, std::string_view family, const OneBased<MysterySpot, N>& spots) {
    for (int number = 1; number <= N; ++number) {
        const Loose& picture = spots[number].picture;
        Node& wall = numbered(game["walls"], family, number);
        // The wall's labels decide for both nodes. Picture 7 needs a label "wall7"; without it
        // neither the wall nor the signpost changes, so the two stay matched.
        if (!wall.has_label("wall" + picture.text())) continue;
        wall.show("wall" + picture.text());
        numbered(game["megamap"], family, number).show(picture.whole());
    }
}

void show_sky(Game& game) {
    WorldClock& clock = game.state.clock;
    game["water"].show(to_word(clock.dayornight));
    if (clock.night()) game["shade2"].show(2);
    if (clock.weather == Weather::rain) game["shade2.tint"].show(clock.night() ? "black" : "white");
    show_weather(game);
    clock.savedweather = clock.weather;
}

void post_orders(Game& game) {
    const DailyOrders& orders = game.state.orders;
    Node& board = game["orders"];
    board.on_click([&game, &board] {
        game.play(Sound::click);
        board.play();
    });
    board["scroll.chaltext"].set_text(orders.chaltext);
    // An order still open keeps the board's own progress text.
    if (orders.todaysorderscomplete == OrderProgress::open) return;
    // Once the prize is used, or if the day has none, the board says just "Done!". With prize 16
    // it reads "Done! Your prize waits SOMEWHERE IN ROCKVIEW."
    const bool prize_waits = orders.todaysorderscomplete == OrderProgress::done && !orders.chalbonustext.empty();
    board["scroll.progress"].set_text(prize_waits ? "Done! Your prize waits " + orders.chalbonustext + "." : "Done!");
}

} // namespace

void start_map_music(Game& game) {
    GameState& state = game.state;
    const bool night = state.clock.night();
    const std::string track = night ? "overworldnight" : "overworld";
    // `musiconoff` is true when music may play. Comparing the track keeps it from starting over
    // when the map is opened again.
    if (!state.platform.musiconoff || state.music.currentmusic == track) return;
    state.level.levelmusic = state.music.currentmusic = track;
    game.play(night ? Sound::overworldnightmusic : Sound::overworldmusic);
}

MapScene::MapScene(Game& game)
    : Scene(game, "MapScreen",
            {
                {1, "", [this] { play(); }},
                {2, "", [this] { clear_spots(); }},
                {3, "", [this] { request_day(); }},
                {4, "setup", [this] { set_up(); }},
            }) {}

void MapScene::clear_spots() {
    const auto [hour, minute] = game.ports.clock.now();
    findthesun(game.state, hour, minute);
    game.state.spots = {};
}

void MapScene::request_day() {
    // Without the stop the scene would play on into "setup" before the reply had come.
    stop();
    show_waiting_screen(game);
    start_map_music(game);
    game.state.store.booktoread.clear();
    game.state.map.onmap = true;
    loadmapdata(game, [this] { show("setup"); });
}

void MapScene::set_up() {
    GameState& state = game.state;
    begin_visit(state);
    end_outing(state);
    place_map(game);
    spread_controls(game);
    dress_spots(game, "mystery", state.spots.mystery);
    dress_spots(game, "mapsuper", state.spots.mapsuper);
    show_sky(game);
    open_overlay(game, Opening::map);
    addallMAPcontrols(game);
    inventoryspotscan(state);
    scanbuildspots(game);
    post_orders(game);

    // The slots are emptied first, as setmonstercamps fills them anew for this visit.
    clear_camps(game);
    if (state.map.resetworld) resettheworld(game);
    game.ops.saveuserdata(game); // after the reset, or a new order would be saved with yesterday's world
    place_boss(game);
    // This loop counts `monstercamps` down, so it starts only after the day's number has been
    // renewed and saved.
    game.attach(setmonstercamps);
}

} // namespace vandrel
