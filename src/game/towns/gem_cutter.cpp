/*
 * Runs a store page where the player pays a fee to crack a lucky rock and may win a gem. A press
 * of the button goes to trytobreak, which checks the terms, takes rock and fee and starts the
 * pick's animation. From then on tick watches the pick's picture, and gemstonecrack draws the
 * result at the last one. The flag cracking_ links the two halves and keeps the page busy between
 * them.
 */
#include "game/items/bag.hpp"
#include "game/items/item_table.hpp"
#include "game/items/loot.hpp"
#include "game/items/rows.hpp"
#include "game/towns/pages.hpp"
#include "game/towns/store_spots.hpp"

namespace vandrel {
namespace {

// Pictures of the pick.
constexpr int pick_strikes = 40;
constexpr int pick_done = 82;

struct Find {
    int id;
    const char* sentence;
};

constexpr Find finds[] = {
    {401, "You got a Red Gem. Sparkly!"},
    {402, "You got a Blue Gem. Very cool!"},
    {403, "You got a Green Gem. Vibrant!"},
    {405, "You got some Iron Ore. You can also sell this to a blacksmith or weapons builder."},
    {406, "You got a Purple Gem. Sparkly!"},
    {407, "You got some Raw Gold. You might also sell this to a blacksmith or weapons builder.!"},
    {415, "You got a Diamond! Those are really valuable. Find someone who loves diamonds."},
    {416, "You got some Silver Ore. You can also sell this to a blacksmith or weapons builder."},
    {417, "You got a Fairy Stone. Some cooks grind this up into special meals for health benefits."},
    {418, "You got some Nacho Cheese Ore. Did you know nacho cheese is mined? Truth bomb!"},
};

std::string gemtext(Random& random, int gem) {
    const std::string praise = random.pick({"Awesome! ", "Rad! ", "Neato! ", "Wow! ", "Sweet! "});
    const Find* find = row_of(finds, gem);
    // A gem without a row gives empty text, though the praise has been drawn by then.
    return find ? praise + find->sentence : "";
}

// Cracks lucky rocks for a fee. The terms stand in the places of the first two wares.
class GemPage : public StorePage {
public:
    explicit GemPage(StoreScreen& screen) : StorePage(screen) {
        setupowner(store.storename, store.storevillage, {store.ownername, 15, 20, 46, 6, 3});
        node["crackcost"].set_text(price_tag(fee()));
        node["rockresult"].show(item::uncut_rock);
        const bool has_rocks = calculaterocks() > 0;
        // The store's greeting is for the first page only; a return to this page asks by whether
        // rocks are left.
        say(first_page() ? store.storegreet : has_rocks ? "Wanna break some rocks?" : "Anything else?");

        link("sellbutton", "gemstonesell");
        offer_bag();
        offer_exit();
        for (const char* button : {"breakrock", "breakrock2"}) on(button, [this] { trytobreak(); });
    }

    // Rock and fee are gone by now, so nothing may come between them and the draw.
    bool busy() const override { return cracking_; }

    void tick() override {
        if (!cracking_) return;
        const int picture = node["axe"].picture();
        // The rock left the bag at the press, but the counter on screen drops only now, as the
        // pick strikes.
        if (picture == pick_strikes) calculaterocks();
        if (picture == pick_done) gemstonecrack();
    }

private:
    // The first ware's item is the fee, shown on the tag as it came but charged as a whole number;
    // a word would charge 0.
    const Loose& fee() const { return store.storeitem[1].item; }
    // The amount is a percentage: 25 with a luck of 0.05 gives 0.25 + 0.05 = 0.30.
    double chance() const { return store.storeitem[1].amount.whole() / 100.0 + state.stats.diamondluck; }

    int calculaterocks() {
        const int totalrocks = specificitemscan(state, item::lucky_rock);
        node["rockcounter"].set_text(numbered("x", totalrocks));
        return totalrocks;
    }

    void trytobreak() {
        const int totalrocks = calculaterocks();
        // All three checks come before anything is taken, so a refusal costs nothing. The first
        // that fails picks the line: a player with neither money nor rocks hears about the money.
        if (state.stats.gnit < fee().whole()) return refuse(store.storenocash);
        if (totalrocks == 0) return refuse(store.storeitem[1].text);
        // Room is needed up front, because the gem is put in the bag only after the animation,
        // when rock and fee are spent.
        if (!inventoryblanktest(state)) return refuse(store.storenoroom);

        say("Here we go!");
        node["rockresult"].show(item::uncut_rock);
        removespecificitem(state, item::lucky_rock);
        state.stats.gnit -= fee().whole();
        game.play(Sound::register_);
        node["axe"].play(2);
        cracking_ = true;
    }

    void gemstonecrack() {
        // Cleared first, or a pick resting on its last picture would draw again at the next tick.
        cracking_ = false;
        // Two draws: the first decides whether there is a gem at all, the second which one. A 0
        // from the loot table counts as a miss too.
        const int gem = game.random.chance(chance()) ? pick_loot(state.drops, Loot::gems, game.random.draw()) : 0;
        if (gem != 0) {
            rocksuccess(gem);
        } else {
            node["rockresult"].show(item::trash);
            // The second ware lends only its text, the line for a rock with nothing in it.
            refuse(store.storeitem[2].text);
        }
        // Saves after a hit and a miss alike, so the spent rock and fee are recorded together with
        // the result.
        game.ops.saveuserdata(game);
    }

    void rocksuccess(int gem) {
        node["rockresult"].show(gem)["spark"].play(2);
        inventorytest(game, gem);
        say(gemtext(game.random, gem));
        game.play(Sound::itemfanfare);
    }

    bool cracking_ = false;
};

} // namespace

std::unique_ptr<StorePage> gem_page(StoreScreen& screen) {
    return std::make_unique<GemPage>(screen);
}

} // namespace vandrel
