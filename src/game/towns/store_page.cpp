/*
 * Gives the store's pages their common tools: showing the keeper, speaking, buttons, selecting
 * goods and paying. Button actions go through `on` into the screen's table, which is cleared
 * whenever a picture is entered, so an action may hold `this`. `select`, `pay` and `save_and_tell`
 * know nothing of each other; a page strings them together into a deal.
 */
#include "game/towns/store_page.hpp"

#include "game/items/notices.hpp"
#include "game/level/pause_slide.hpp"
#include "game/towns/figure.hpp"

namespace vandrel {
namespace {

constexpr double out_of_sight = -10000;

} // namespace

// `state` is read through `game`, and `store` through `state`, so the header must keep declaring
// them in that order.
StorePage::StorePage(StoreScreen& screen)
    : node(screen.node), game(screen.game), state(game.state), store(state.store), screen_(screen) {
    updatetokens();
}

// Needs a record filled by `runstoreloader`. A store that is not on the server has none, so its
// page passes names and look itself.
void StorePage::setupowner() {
    setupowner(store.storename, store.storevillage,
               {store.ownername, store.storehead, store.storehair, store.storeshirt, store.storesleeves,
                store.storehands, store.storeshoes});
}

void StorePage::setupowner(std::string storename, std::string village, const LookCode& owner) {
    node["storename"].set_text(std::move(storename));
    node["villagename"].set_text(std::move(village));
    node["ownername"].set_text(owner.name);
    dress_figure(node["owner"], owner);
}

void StorePage::updatetokens() {
    node["tokens.tokens"].set_text(state.stats.tokens);
}

void StorePage::say(std::string line) {
    node["maintext"].set_text(std::move(line));
}

void StorePage::refuse(std::string line) {
    game.play(Sound::errorfx);
    say(std::move(line));
}

// The action keeps only a view of `page`, so the text must outlive the button, as a literal does.
void StorePage::link(const std::string& button, std::string_view page) {
    on(button, [this, page] {
        game.play(Sound::click);
        node.show(page);
    });
}

void StorePage::offer_exit(const std::string& button) {
    on(button, [this] {
        game.play(Sound::click);
        close();
    });
}

void StorePage::offer_bag() {
    on("itembutton", [this] { pausenow(game); });
}

// Places count from 1, as 0 means none yet. With 0 selected, a click on 3 moves the box and gives
// true; a second click on 3 gives false, the sign to act.
bool StorePage::select(int place, const Node& spot, std::string_view box) {
    if (std::exchange(selected, place) == place) return false;
    game.play(Sound::click);
    node[box].move_to(spot.position());
    return true;
}

void StorePage::hide_box(std::string_view box) {
    node[box].x = out_of_sight;
}

std::string StorePage::numbered(std::string_view stem, int number, std::string_view ending) {
    return std::string(stem).append(std::to_string(number)).append(ending);
}

// A price equal to the purse is paid: 10 from 10 leaves 0. A refusal leaves the purse untouched.
bool StorePage::pay(int& purse, int price) {
    if (purse < price) return false;
    purse -= price;
    return true;
}

void StorePage::save_and_tell() {
    game.ops.saveuserdata(game);
    gamesavedtext(game);
}

} // namespace vandrel
