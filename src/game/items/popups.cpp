#include "game/items/popups.hpp"

#include "game/items/announcements.hpp"
#include "game/items/bag.hpp"
#include "game/items/item_table.hpp"
#include "game/items/rows.hpp"
#include "game/items/text_pop.hpp"
#include "game/shell/game.hpp"

#include <utility>

namespace vandrel {
namespace {

// The finds whose panel is a picture of its own.
struct OwnPanel {
    int id;
    std::string_view label;
};

constexpr OwnPanel own_panels[] = {
    {60, "firewater"},   {61, "blueshell"},    {260, "fivearrows"},   {261, "tenarrows"},       {262, "twentyarrows"},
    {263, "fiveblades"}, {264, "tenblades"},   {265, "twentyblades"}, {266, "fiftygoldarrows"}, {350, "ostratoken"},
    {368, "pizzaparty"}, {369, "tacoparty"},   {370, "waffleparty"},  {371, "pancakeparty"},    {372, "icecreamparty"},
    {373, "beerparty"},  {374, "burgerparty"}, {375, "nachoparty"},   {376, "margaritaparty"},
};

// The rarest finds stop play for the large card. A prize beyond the eight amulets has none.
bool has_card(const Loose& entry) {
    const int id = entry.whole();
    return between(id, item::amulet, item::amulet + 7) || id == item::glass_heart || id == item::glass_gem ||
           id == item::duck || id == item::star_shard;
}

// What it would cost to lose an entry. A token and the amulet are his only once they are shown.
int worth(const Loose& entry) {
    if (entry == 0) return 0;
    if (entry == item::amulet) return 4;
    if (entry == item::token) return 3;
    return has_card(entry) ? 2 : 1;
}

// Takes the first empty bucket from a random one on. In a full queue the entry that matters least gives way.
void file(Game& game, Loose entry) {
    auto& buckets = game.state.exchange.bucket;
    game.state.exchange.itemfound = entry;

    const int drawn = game.random.index(buckets.size());
    Loose* cheapest = &buckets[drawn + 1];
    for (int step = 1; step < buckets.size(); ++step) {
        Loose& bucket = buckets[(drawn + step) % buckets.size() + 1];
        if (worth(bucket) < worth(*cheapest)) cheapest = &bucket;
    }
    if (worth(entry) >= worth(*cheapest)) std::swap(entry, *cheapest);
    if (entry == item::token) ++game.state.stats.tokens; // it will never be shown
}

Node& add_panel(Game& game, std::string_view label) {
    const bool on_river = game.state.play.othergame;
    const Point at = on_river ? Point{512, game["tube"].y + 400} : game["player"].position() + Point{0, 120};
    return add_text_pop(game, label, at);
}

void show_card(Game& game, int id) {
    game.stop_all_sounds();
    game.state.play.gamepaused = Paused::yes;
    game["superpopup"].play(2)["popup"].show("item" + std::to_string(id));
}

void show_find(Game& game, int id) {
    itemlist(game, id);
    if (const OwnPanel* own = row_of(own_panels, id)) {
        add_panel(game, own->label);
        return;
    }
    Node& panel = add_panel(game, "allitems");
    panel["theicon"].show(id);
    panel["popuptext1"].set_text(game.state.exchange.popuptext);
}

void createpopup(Game& game, const Loose& entry) {
    game.state.exchange.popupknock = knocking;
    if (!entry.is_number()) add_panel(game, entry.text());
    else if (has_card(entry)) show_card(game, entry.whole());
    else show_find(game, entry.whole());
    inventoryspotscan(game.state);
}

} // namespace

void popupscanner(Game& game, int item) {
    if (item > 0) file(game, item);
}

void popupscanner(Game& game, Notice notice) {
    file(game, std::string(to_word(notice)));
}

void refuse(Game& game, Notice reason) {
    game.play(Sound::errorfx);
    popupscanner(game, reason);
}

void popupgrabber(Game& game) {
    ItemExchange& exchange = game.state.exchange;
    exchange.popupknock = 0;
    if (--exchange.popuppause >= 0) return;

    exchange.popuppause = -1;
    for (Loose& bucket : exchange.bucket) {
        // The river does not stop for a card, which waits for the next level.
        if (bucket == 0 || (game.state.play.othergame && has_card(bucket))) continue;
        exchange.popuppause = exchange.maxpopuppause;
        exchange.itemfoundnow = std::exchange(bucket, 0);
        return createpopup(game, exchange.itemfoundnow);
    }
}

void createstatuspopup(Game& game) {
    add_text_pop(game, to_word(game.state.status.statuschange), game["player"].position() - Point{0, 300});
}

} // namespace vandrel
