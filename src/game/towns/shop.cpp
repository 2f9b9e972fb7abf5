/*
 * Runs the buying, selling and making pages of a shop on one shared base. Each page fills its
 * spots from the store's lists and works by two clicks: the first selects a spot and speaks about
 * it, the second on the same spot does the deal. Deals move goods in state.bag and Gnit in
 * state.stats, and whatever can refuse a deal is checked before the player gives anything up. The
 * pages link to one another by name, and the selling page also serves the gem shop with another
 * way back.
 */
#include "game/items/bag.hpp"
#include "game/items/instant_finds.hpp"
#include "game/towns/pages.hpp"
#include "game/towns/store_spots.hpp"
#include "records/number.hpp"
#include "records/wares.hpp"

#include <algorithm>
#include <limits>

namespace vandrel {
namespace {

constexpr int alien_store = 70;
constexpr int bulk_store = 80;
// The offer's price at the bulk store is for the whole batch, not for one item.
constexpr int bulk_batch = 100;

// Takes an amount from as many of the bag's slots as it needs, the first first.
void take_from_bag(GameState& state, int id, int amount) {
    // Taking 5 from slots that hold 3 and 4 empties the first and leaves 2 in the second. Running
    // out of slots is not reported, so callers must first make sure that enough is carried. Only
    // the amount changes; the slot keeps its id.
    for (int number = 1; number <= usable_bag_slots && amount > 0; ++number) {
        Slot& slot = state.bag[number];
        if (slot.id != id || slot.empty()) continue;
        const int taken = std::min(slot.amount, amount);
        slot.amount -= taken;
        amount -= taken;
    }
}

// What a shop's three pages share.
class ShopPage : public StorePage {
protected:
    ShopPage(StoreScreen& screen, std::string_view box) : StorePage(screen), box_(box) {
        hide_box(box_);
        offer_exit();
        offer_bag();
    }

    // Blanks every place first, because the pages then fill only those with something to offer.
    void clear_shelves() {
        for (int place = 1; place <= store.storeitem.size(); ++place) {
            empty_spot(spot(place));
            set_price(place, "");
        }
    }

    void offer_making() {
        on("makebutton", [this] {
            game.play(Sound::click);
            // The first recipe stands for the whole list: if its id is 0, the shop makes nothing.
            // The line storemakenow then serves as the refusal, while the making page uses it as
            // its greeting.
            if (store.storemake[1].id == 0) return refuse(store.storemakenow);
            node.show("make");
        });
    }

    void on_spot(int place, std::function<void()> action) { on(spot(place).name(), std::move(action)); }
    // True when the click makes a new selection, false when the place was selected already, which
    // is the signal to deal.
    bool select(int place) { return StorePage::select(place, spot(place), box_); }

    // Drops the selection, so the next click on the same spot speaks about the ware again instead
    // of trying the deal again.
    void turn_down(std::string line) {
        selected = 0;
        hide_box(box_);
        refuse(std::move(line));
    }

    void ring_up(std::string line) {
        node[box_]["spark"].play(2);
        game.play(Sound::register_);
        say(std::move(line));
    }

    bool alien() const { return store.storenumber == alien_store; }

private:
    // A view does not keep its text alive, so pass something that outlives the page; the pages
    // below pass literals.
    const std::string_view box_;
};

class BuyPage : public ShopPage {
public:
    explicit BuyPage(StoreScreen& screen) : ShopPage(screen, "buybox") {
        setupowner();
        node["owner"].show(store.ownername == "Boozer The Clown" ? 2 : store.ownername == "Hobbo Stubs" ? 3 : 1);
        say(first_page() ? store.storegreet : alien() ? "Planddryeeeeeasko?" : "Anything else?");
        link("sellbutton", "sell");
        offer_making();

        clear_shelves();
        for (int place = 1; place <= store.storeitem.size(); ++place) {
            const Ware& ware = store.storeitem[place];
            // A ware that the game cannot hand over as it is shelved stays off the shelf and never takes money.
            if (shelf_fault(ware.item.whole(), ware.amount.whole())) continue;
            show_goods(spot(place), ware.item.whole(), ware.amount);
            set_price(place, price_tag(ware.cost));
            // Refers to the ware in the store, so the click uses its text and cost as they are
            // then.
            on_spot(place, [this, place, &ware] { select(place) ? say(ware.text) : buyitem(ware); });
        }
    }

private:
    void buyitem(const Ware& ware) {
        const int cost = ware.cost.whole();
        if (state.stats.gnit < cost) return turn_down(store.storenocash);
        // This call tests for room and also puts the ware in the bag, so it must run just once a
        // purchase, and the Gnit is taken only when it does not answer full.
        if (inventorytest(game, ware.item.whole(), ware.amount.whole()) == OkToAdd::full)
            return turn_down(store.storenoroom);
        state.stats.gnit -= cost;
        updatetokens(); // the ware may have been tokens
        ring_up(store.storesuccess);
    }
};

class SellPage : public ShopPage {
public:
    SellPage(StoreScreen& screen, std::string_view way_back) : ShopPage(screen, "sellerbox") {
        say(store.storesellnow);
        link("buybutton", way_back);
        // This page can be laid out without a make button, so it is looked for before it is
        // hooked.
        if (node.find("makebutton")) offer_making();

        clear_shelves();
        resetsell();
        for (int place = 1; place <= store.sellitem.size(); ++place)
            if (offered(store.sellitem[place])) on_spot(place, [this, place] { clicksell(place); });
    }

private:
    bool bulk() const { return store.storenumber == bulk_store; }

    // Nobody carries an item that the game does not know.
    static bool offered(const Offer& offer) { return is_item(offer.id); }

    // Redraws the counts and prices of all offers, so a sale shows at once.
    void resetsell() {
        for (int place = 1; place <= store.sellitem.size(); ++place) {
            const Offer& offer = store.sellitem[place];
            if (!offered(offer)) continue;
            show_count(spot(place), offer.id, specificitemscan(state, offer.id));
            set_price(place, price_tag(offer.price));
        }
    }

    // Counts afresh, since the bag can be opened over the page.
    void clicksell(int place) {
        const Offer& offer = store.sellitem[place];
        const int carried = specificitemscan(state, offer.id);
        const int batch = bulk() ? bulk_batch : 1;
        // A first click names the bid, whatever he carries. A second sells one batch: the bulk
        // store refuses 99 and takes 100, other stores need just 1.
        if (select(place)) say(bid(price_tag(offer.price), carried));
        else if (carried < batch) refuse(too_few());
        else sellitem(offer, batch);
        // Runs after a refusal too, so the count on show is corrected if the bag has changed.
        resetsell();
    }

    void sellitem(const Offer& offer, int batch) {
        take_from_bag(state, offer.id, batch);
        int& gnit = state.stats.gnit;
        // Pays no more than fits in an int: with 2147483640 Gnit and a price of 50, only 7 are
        // added. The inner max treats a negative purse as 0, since subtracting a negative number
        // from the largest int would itself overflow.
        gnit += std::min(offer.price.whole(), std::numeric_limits<int>::max() - std::max(gnit, 0));
        ring_up(store.storesell);
    }

    std::string bid(const std::string& price, int carried) const {
        if (alien()) return "Poroga gorga " + price + ". Blop blipp bloobee blu.";
        if (bulk()) return "I will buy 100 of those for " + price + ".";
        return carried == 1 ? "I will buy that for " + price + "." : "I will buy those for " + price + " each.";
    }

    std::string too_few() const {
        if (bulk()) return "You must have 100 of those if you want me to buy them.";
        return alien() ? "Zong. Blong. Chewy chewie chomp." : "You don't have any of those.";
    }
};

class MakePage : public ShopPage {
public:
    explicit MakePage(StoreScreen& screen) : ShopPage(screen, "makebox") {
        say(store.storemakenow);
        link("buybutton", "buy");
        link("sellbutton", "sell");
        // An empty recipe blanks the ingredient row until one is picked.
        scanmake({});

        for (int place = 1; place <= store.storemake.size(); ++place) {
            const Recipe& recipe = store.storemake[place];
            empty_spot(spot(place));
            // Such a recipe leaves its spot empty and without a click handler.
            if (!makes_anything(recipe)) continue;
            show_goods(spot(place), recipe.id, recipe.amount);
            on_spot(place, [this, place, &recipe] {
                select(place) ? say(recipe.text) : makeitemnow(recipe);
                // Follows both kinds of click: the first shows what is needed, the second shows
                // what is left after the making.
                scanmake(recipe);
            });
        }
    }

private:
    // What it makes can be handed over, and what it needs can be carried.
    static bool makes_anything(const Recipe& recipe) {
        return can_hand_over(recipe.id) &&
               std::all_of(recipe.ing.begin(), recipe.ing.end(),
                           [](const Ingredient& part) { return part.id == 0 || is_item(part.id); });
    }

    // Draws the ingredient row.
    void scanmake(const Recipe& recipe) {
        for (int part = 1; part <= recipe.ing.size(); ++part) {
            const auto& [id, amount] = recipe.ing[part];
            const int carried = specificitemscan(state, id);
            Node& shown = node[numbered("make", part)];
            id == 0 ? empty_spot(shown) : show_count(shown, id, carried);
            node[numbered("make", part, "need")].set_text(id == 0 ? "" : amount.text());
            node[numbered("box", part)].alpha = id != 0 && carried >= amount.whole() ? 1 : 0;
        }
    }

    // An ingredient that is named twice is needed twice.
    bool all_carried(const Recipe& recipe) const {
        // Adds up the amounts by id: a recipe that asks for 3 and then 2 of one item needs 5, so
        // carrying 4 is not enough. The sums are doubles, so large amounts do not overflow an int.
        std::map<int, double> needed;
        for (const auto& [id, amount] : recipe.ing)
            if (id != 0) needed[id] += to_number(amount.text());
        return std::all_of(needed.begin(), needed.end(),
                           [this](const auto& need) { return specificitemscan(state, need.first) >= need.second; });
    }

    void makeitemnow(const Recipe& recipe) {
        if (!all_carried(recipe)) return turn_down(store.storemakecant);
        // Room is tested while the ingredients are still in the bag, so space they would free does
        // not count. Testing later would mean giving them back on a refusal.
        if (!okaytoadd(state, recipe.id)) return turn_down(store.storemakeroom);
        for (const auto& [id, amount] : recipe.ing) take_from_bag(state, id, amount.whole());
        ring_up(store.storemakesuccess);
        // The result is not read, because room was settled above.
        inventorytest(game, recipe.id, recipe.amount.whole());
        state.exchange.oktoadd = OkToAdd::off;
    }
};

} // namespace

std::unique_ptr<StorePage> buy_page(StoreScreen& screen) {
    return std::make_unique<BuyPage>(screen);
}

std::unique_ptr<StorePage> sell_page(StoreScreen& screen) {
    return std::make_unique<SellPage>(screen, "buy");
}

std::unique_ptr<StorePage> gem_sell_page(StoreScreen& screen) {
    // The buy button leads back to the gemstones page instead of the ordinary shelf.
    return std::make_unique<SellPage>(screen, "gemstones");
}

std::unique_ptr<StorePage> make_page(StoreScreen& screen) {
    return std::make_unique<MakePage>(screen);
}

} // namespace vandrel
