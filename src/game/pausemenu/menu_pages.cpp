/*
 * Wires up and fills the pause menu's page whenever another one comes on show. Clicks on bag and
 * equipment spots go to ItemActions, which changes the stacks and redraws them, while the map,
 * orders, checklist and options are drawn here straight from the game state. The options page is
 * handled apart and gets no equipment row. Drags on the map and checklist share one helper that
 * turns pointer positions into steps.
 */
#include "game/pausemenu/menu_pages.hpp"

#include "game/items/item_spot.hpp"
#include "game/items/item_table.hpp"
#include "game/level/music.hpp"
#include "game/worldmap/map_scene.hpp"
#include "records/number.hpp"

#include <algorithm>

namespace vandrel {
namespace {

// Each button of the options page, with the picture of the help popup that it opens.
constexpr std::pair<std::string_view, std::string_view> help_pages[]{
    {"controlsbutton", "controls"}, {"ordersbutton", "orders"},      {"badgesbutton", "badges"},
    {"tokensbutton", "tokens"},     {"relicsbutton", "relics"},      {"keysbutton", "keys"},
    {"levelbutton", "levelup"},     {"treasurebutton", "treasures"}, {"statusbutton", "status"},
    {"weaponbutton", "weapon"},     {"helpmebutton", "helpme"},
};

// These are single places of the world map, with no grid of zones worth showing.
constexpr std::string_view gridless_areas[]{"mapspecials", "bossbattles", "enemycamps1", "zudivurozoz", "enemyzone1"};

// Tells `move` of every step that a finger takes after coming down on the handle.
void follow_drags(Node& handle, std::function<void(Point step)> move) {
    // Shared by both handlers, which go on living after this function has returned.
    const auto last = std::make_shared<Pointer>();
    handle.on_press([last](const Pointer& pointer) { *last = pointer; });
    handle.on_drag([last, move = std::move(move)](const Pointer& pointer) {
        // Other fingers are ignored. The exchange stores the new position while giving back the
        // old: from (10, 10) to (14, 10) the step is (4, 0), and the next one counts from (14,
        // 10).
        if (pointer.id == last->id) move(pointer.at - std::exchange(last->at, pointer.at));
    });
}

// Once the hour has rounded past 24, timeleft is negative and the line stays empty.
std::string time_line(int timeleft, bool finished) {
    const std::string hours = std::to_string(timeleft);
    if (timeleft > 1)
        return finished ? "NEW ORDERS IN " + hours + " HOURS." : "YOU HAVE " + hours + " HOURS TO FINISH.";
    if (timeleft == 1) return finished ? "NEW ORDERS IN  1 HOUR." : "YOU ONLY HAVE ABOUT 1 HOUR TO FINISH.";
    if (timeleft == 0) return finished ? "NEW ORDERS COMING VERY SOON!" : "YOU HAVE LESS THAN 1 HOUR TO FINISH!";
    return "";
}

std::string order_text(const DailyOrders& orders) {
    const std::string completed = "YOU HAVE COMPLETED TODAY'S ORDERS! ";
    if (orders.todaysorderscomplete == OrderProgress::prize_used)
        return completed + "FEEL FREE TO ENJOY THE REST OF YOUR DAY.";
    // Here the prize is not used yet, so anything but done still shows the order itself; what
    // remains is the open portal.
    if (orders.todaysorderscomplete != OrderProgress::done) return orders.chaltext;
    return completed + "HOWEVER, A PRIZE PORTAL HAS OPENED UP " + orders.chalbonustext +
           ". VISIT THAT SPOT BEFORE TIME RUNS OUT FOR A TRIP TO A TREASURE ROOM!";
}

void show_option(Node& label, bool on) {
    label.show(on ? 1 : 2);
}

} // namespace

// The page already on show is set up by hand, so its buttons work before any change of page.
MenuPages::MenuPages(Node& node, Game& game, Node& menu) : GameActor(node, game), menu_(menu), actions_(game, menu) {
    entered(node.picture());
}

void MenuPages::entered(int page) {
    if (page == page::options) return show_options();
    for (int slot = 1; slot <= state.equip.size(); ++slot) {
        node["equip" + std::to_string(slot)].on_click([this, slot] { actions_.removeitem(slot); });
    }
    actions_.updateall();
    if (page <= page::last_bag) show_bag(page);
    if (page == page::map) show_map();
    if (page == page::orders) show_orders();
    if (page == page::checklist) show_checklist();
    // The amulet's spot is drawn and clickable only for a player who owns it.
    if (page == page::amulets && state.equip.special[1]) {
        show_spot(node["specialitem1"].on_click([this] { actions_.openspecial1(); }), {item::amulet, 1}, Amount::none);
    }
}

void MenuPages::show_bag(int page) {
    for (int place = 1; place <= spots_a_page; ++place) {
        const int slot = (page - 1) * spots_a_page + place;
        spot_of(node, place).on_click([this, slot] {
            // The page may show more places than the player can use; clicks on those beyond do
            // nothing.
            if (slot <= usable_bag_slots) actions_.useitem(slot);
        });
    }
}

void MenuPages::show_map() {
    Node& widget = node["map"];
    if (state.map.onmap || std::count(std::begin(gridless_areas), std::end(gridless_areas), state.level.areaname) > 0) {
        Node& minimap = widget.show("world")["minimap"];
        // On the map the position is read from the live clip, and elsewhere from the one kept in
        // the state.
        const Point here{state.map.onmap ? game["megamap"].x : state.map.mapx,
                         state.map.onmap ? game["megamap"].y : state.map.mapy};
        // The map's offset is the reverse of the place it shows: at (-300, -200) the marker goes
        // to (300, 200). With a scale of 0.1 the minimap then shifts by (-30, -20), which brings
        // the marker to where the minimap's origin was.
        minimap["here"].move_to(here * -1);
        minimap.move_to(minimap.position() + here * minimap.scale_x);
        return follow_drags(widget, [&minimap](Point step) { minimap.move_to(minimap.position() + step); });
    }
    for (int zone = 1; zone <= state.area.l.size(); ++zone) {
        widget["m" + std::to_string(zone)].show(state.area.l[zone])["highlighter"].show(
            zone == state.level.levelcode ? 2 : 1);
    }
}

void MenuPages::show_orders() {
    // Rounded to whole hours: 18.4 leaves 6, and 23.6 already leaves 0, the line for less than an
    // hour.
    const int timeleft = 24 - round_to_int(state.clock.kinghour);
    node["ordertext"].set_text(order_text(state.orders));
    // Only a used prize counts as finished here. While the portal is open, the line still tells
    // how long there is to finish.
    node["neworders"].set_text(time_line(timeleft, state.orders.todaysorderscomplete == OrderProgress::prize_used));
}

void MenuPages::show_checklist() {
    const PlayerStats& stats = state.stats;
    // The order must match the numbers of the boxes: 12 badges tick boxes 1 and 5, but not box 10,
    // which wants 25.
    const OneBased<bool, 11> goals{{stats.badges != 0, stats.ducksfound >= 5, stats.maxhealth > 100,
                                    stats.maxostrapoints > 100, stats.badges >= 10, stats.ducksfound >= 15,
                                    stats.maxhealth > 140, stats.maxostrapoints > 140, state.equip.special[1],
                                    stats.badges >= 25, stats.house[1]}};
    Node& list = node["checklist.checklistdata"];
    for (int goal = 1; goal <= goals.size(); ++goal) list["box" + std::to_string(goal)].alpha = goals[goal] ? 1 : 0;
    list.y = state.play.checklisty;
    // The scroll position lives in the play state, so the list reopens where it was left. Only the
    // vertical part of a step counts, and nothing limits it.
    follow_drags(node["checklist"], [this, &list](Point step) { list.y = state.play.checklisty += step.y; });
}

void MenuPages::show_options() {
    PlatformFlags& options = state.platform;
    const auto toggle = [this](std::string_view button, Node& label, bool& option) {
        show_option(label, option);
        // The handler outlives this call, but its references are to the label's node and the flag
        // in the state, not to the parameters.
        node[button].on_click([this, &label, &option] {
            game.play(Sound::click);
            show_option(label, option = !option);
        });
    };
    toggle("voicebutton", node["voicetext"], options.voiceonoff);
    toggle("graphicsbutton", node["graphicstext"], options.graphiclevel);
    // Music has a handler of its own, because switching it must also stop or start the sound.
    show_option(node["musictext"], options.musiconoff);
    node["musicbutton"].on_click([this] { musiconoff(); });

    for (const auto& [button, label] : help_pages)
        node[button].on_click([this, label = label] { open_help(game, menu_, label); });
    node["logoutbutton"].on_click([this] { state.level.entrypoint = EntryPoint::loggingout; });
    node["noadsbutton"].on_click([this] {
        if (!game.settings.supporters_page.empty()) game.ports.browser.open(game.settings.supporters_page);
    });
}

void MenuPages::musiconoff() {
    const bool on = state.platform.musiconoff = !state.platform.musiconoff;
    show_option(node["musictext"], on);
    // Stops everything before the click is played, so that the click itself is still heard.
    if (!on) game.stop_all_sounds();
    game.play(Sound::click);
    if (!on) return;
    if (!state.map.onmap) return loadsong(game);
    // On the map the remembered song is forgotten first, and then the map's music is started
    // afresh; in a level loadsong does the work.
    state.music.currentmusic.clear();
    start_map_music(game);
}

void open_help(Game& game, Node& menu, std::string_view label) {
    game.play(Sound::click);
    menu["helppopup"].show(label).visible = true;
}

} // namespace vandrel
