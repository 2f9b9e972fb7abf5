#include "game/towns/store_screen.hpp"

#include "game/items/bag.hpp"
#include "game/level/requests.hpp"
#include "game/towns/pages.hpp"
#include "game/towns/store_record.hpp"
#include "records/store_kinds.hpp"

namespace vandrel {
namespace {

enum Picture { shut = 1, opening = 2, retrying = 5, unfolding = 6, waiting = 13, first_page = 14, closed = 44 };

constexpr int knight_facing_down = 4;

// In the order of the clip's pictures.
constexpr StorePageMaker* pages[] = {
    buy_page,         sell_page,          make_page,       training_page, quest_page,      inn_page,
    magic_wheel_page, dessert_wheel_page, junk_wheel_page, flights_page,  duck_trade_page, bucket_page,
    troll_page,       gem_page,           gem_sell_page,   land_page,     library_page,
};

} // namespace

StoreScreen::StoreScreen(Node& node, Game& game) : GameActor(node, game) {}

StoreScreen::~StoreScreen() = default;

void StoreScreen::tick() {
    if (page_) page_->tick();
    if (node.picture() == waiting && kind_ && state.store.storeloaded == Loaded::ready) node.show(kind_->page);
}

void StoreScreen::entered(int picture) {
    actions_.clear();
    if (page_) turned_page_ = std::move(page_);

    if (picture == opening) return open();
    if (picture == waiting) return wait();
    if (picture == closed) return give_level_back();
    if (picture == unfolding) {
        game.play(Sound::openwindow);
        state.play.instore = true;
        openedstore_ = false;
    } else if (picture >= first_page && picture < first_page + std::ssize(pages)) {
        page_ = pages[picture - first_page](*this);
        if (!std::exchange(openedstore_, true)) storeadjust();
    }
}

// A mat of a number that is no kind of store does not keep the knight waiting for a keeper who never comes.
void StoreScreen::open() {
    StoreRecord& store = state.store;
    kind_ = store_kind(store.storenumber);
    if (!kind_) {
        game.play(Sound::errorfx);
        return void(node.show(shut));
    }
    state.play.gamepaused = Paused::yes;
    state.action.lastmove = Pose::down;
    resetstore(store);

    const std::string_view page = kind_->page;
    // Every cannon shares one level, so the map spot tells them apart.
    if (page == "boom") store.storenumber += state.map.currentmapmystery;
    ask_server();

    const bool among_trolls = state.level.areaname == "mapspecials" && state.level.levelcode == 3;
    if (page != "troll" && !among_trolls) show_knight(false);
}

// Only the latest request's reply counts.
void StoreScreen::ask_server() {
    game.web.cancel(request_);
    if (!kind_->on_server) {
        state.store.storeloaded = Loaded::ready;
        return;
    }
    request_ = loadstore(
        game,
        [&store = state.store](const Reply& reply) {
            if (reply) runstoreloader(store, *reply);
        },
        [this] { turn_away(); });
}

// A store the server does not have, such as one an editor saved, closes at once: no retry could bring its keeper.
void StoreScreen::turn_away() {
    game.play(Sound::errorfx);
    give_level_back();
    node.show(shut);
}

void StoreScreen::wait() {
    on("retrybutton", [this] {
        ask_server();
        node.play(retrying);
    });
    on("cancelbutton", [this] { close(); });
}

// On a wide screen the sign and the tokens move outward with the display.
void StoreScreen::storeadjust() {
    for (const char* name : {"signboard", "storename", "villagename"}) node[name].x += state.platform.buttonadjust;
    node["tokens"].x -= state.platform.buttonadjust;
}

void StoreScreen::close() {
    game.web.cancel(request_);
    node.play("storeclose");
}

void StoreScreen::give_level_back() {
    state.play.gamepaused = Paused::none;
    state.play.instore = false;
    state.action.lastmove = Pose::down;
    game["player.knight"].show(knight_facing_down);
    show_knight(true);
    inventoryspotscan(state);
}

void StoreScreen::show_knight(bool shown) {
    game["player"].alpha = game["ground.playershadow"].alpha = shown ? 1 : 0;
}

void StoreScreen::on(const std::string& button, std::function<void()> action) {
    actions_[button] = std::move(action);
    node[button].on_click([this, button] { click(button); });
}

// A page that is still in view is deaf once a service takes the knight away, and while the pause menu slides over it.
void StoreScreen::click(const std::string& button) {
    const auto found = actions_.find(button);
    const bool sliding = game.screen().y != 0;
    if (found == actions_.end() || state.play.unloadall || sliding || (page_ && page_->busy())) return;
    const std::function<void()> action = found->second; // turning the page clears the table
    action();
}

} // namespace vandrel
