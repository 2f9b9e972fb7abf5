/*
 * Opens the pause menu on its saved page, fills its status panel and turns its pages. When the
 * clip enters its first picture, `entered` runs `set_up`, which takes tokens out of the bag,
 * refreshes the counts and wires the buttons. Tabs and arrows both end in `menumove`, so
 * `state.play.pausesaved` and the picture of `submenus` change together. The pause button raises
 * `resuming_`, and `tick` acts on it once the screen has slid into place.
 */
#include "game/pausemenu/pause_menu.hpp"

#include "game/accounts/community_window.hpp"
#include "game/items/item_table.hpp"
#include "game/level/pause_slide.hpp"
#include "game/pausemenu/menu_pages.hpp"
#include "records/number.hpp"

#include <algorithm>

namespace vandrel {
namespace {

constexpr int open_picture = 1;

constexpr std::pair<std::string_view, int> tabs[]{
    {"itembutton", page::first_bag}, {"amuletbutton", page::amulets},      {"mapbutton", page::map},
    {"ordersbutton", page::orders},  {"checklistbutton", page::checklist}, {"helpbutton", page::options},
};

// Tokens are counted, never carried.
void itemfix(GameState& state) {
    // Slots count from 1. A slot adds one token whatever amount it holds, and it is emptied at
    // once, so a second call does not count it again.
    for (int slot = 1; slot <= usable_bag_slots; ++slot) {
        if (state.bag[slot].id != item::token) continue;
        state.bag[slot] = {};
        ++state.stats.tokens;
    }
}

// The parameters are doubles so that whole-number stats divide without truncation: 30 of 60 health
// on a bar of 40 pictures shows picture 20. `most` must not be zero.
void show_bar(Node& bar, double value, double most) {
    bar.show(round_to_int(value / most * bar.pictures()));
}

} // namespace

void updatestats(GameState& state, Node& panel) {
    constexpr double drunk_level = 2500;
    PlayerStats& stats = state.stats;
    // The cuts are written back to the state and come first, so that the bars and the texts agree.
    stats.health = std::min(stats.health, stats.maxhealth);
    stats.ostrapoints = std::min(stats.ostrapoints, stats.maxostrapoints);

    show_bar(panel["healthbar"], stats.health, stats.maxhealth);
    show_bar(panel["ostrabar"], stats.ostrapoints, stats.maxostrapoints);
    show_bar(panel["woozybar"], state.status.bac, drunk_level);
    show_bar(panel["staminabar"], stats.stamina, full_stamina);
    panel["healthtext"].set_text(std::to_string(stats.health) + "/" + std::to_string(stats.maxhealth));
    panel["ostratext"].set_text(std::to_string(stats.ostrapoints) + "/" + std::to_string(stats.maxostrapoints));
    // A level of 625 reads 25%, and one below zero reads 0%.
    panel["woozytext"].set_text(std::to_string(std::max(round_to_int(state.status.bac / drunk_level * 100), 0)) + "%");
    panel["allgnit"].set_text(stats.gnit);
    panel["tokens"].set_text(stats.tokens);
    panel["ducks"].set_text(stats.ducksfound - stats.duckstraded);
    panel["ordertext"].set_text(stats.badges);
}

void PauseMenu::entered(int picture) {
    resuming_ = false;
    // The community window shows wherever the player is looking.
    game["communitymenu"].y = stage_height / 2 + (picture == open_picture ? node.y : 0);
    if (picture == open_picture) set_up();
}

// A resume that comes during the slide-in waits for its end.
void PauseMenu::tick() {
    if (!resuming_ || game.screen().y < stage_height) return;
    resuming_ = false;
    unpausenow(game);
}

void PauseMenu::set_up() {
    int& page = state.play.pausesaved;
    // `page` is a reference, so the correction is saved too. A saved 0 or 9 becomes 1, while 8 is
    // kept; a menu left on the options page therefore opens on the first bag.
    if (page < page::first_bag || page >= page::options) page = page::first_bag;
    node["leftbutton"].alpha = page == page::first_bag ? 0 : 1;
    // Tokens must move from the bag to the count before `updatestats` prints it.
    itemfix(state);
    calculateducks(state);
    updatestats(state, node["topleft"]);
    node["submenus"].show(page).attach<MenuPages>(game, node);

    for (const auto& [tab, to] : tabs) node[tab].on_click([this, to = to] { menumove(to); });
    node["leftbutton"].on_click([this] { turn(-1); });
    node["rightbutton"].on_click([this] { turn(1); });
    node["topleft"].on_click([this] { open_help(game, node, "panel"); });
    node["helppopup"].on_click([this] {
        game.play(Sound::click);
        node["helppopup"].visible = false;
    });
    node["viewtips"].on_click([this] { open_community("01"); });
    node["communitybutton"].on_click([this] {
        open_community("");
        node["leftbutton"].alpha = node["rightbutton"].alpha = node["downbutton"].alpha = 0;
        game.play(Sound::click);
    });
    node["pausebutton"].on_click([this] {
        game.play(Sound::click);
        resuming_ = true;
    });
}

void PauseMenu::turn(int step) {
    const int page = state.play.pausesaved + step;
    if (page < page::first_bag || page > page::options) return;
    // Stepping off an end page brings its arrow back: going from 1 to 2 shows the left one again.
    node[step > 0 ? "leftbutton" : "rightbutton"].alpha = 1;
    menumove(page);
}

void PauseMenu::menumove(int page) {
    state.play.pausesaved = page;
    if (page == page::first_bag) node["leftbutton"].alpha = 0;
    if (page == page::options) node["rightbutton"].alpha = 0;
    game.play(Sound::click);
    node["submenus"].show(page);
}

void PauseMenu::open_community(std::string book) {
    // An empty name leaves the earlier `booktoread` in place.
    if (!book.empty()) state.store.booktoread = std::move(book);
    game["communitymenu"].play(CommunityWindow::opening);
    game.play(Sound::openwindow);
}

void wire_pause_menu(Game& game) {
    game.bind<PauseMenu>("PauseMenu_Animation_148");
}

} // namespace vandrel
