/*
 * Builds three pages that carry the player somewhere else for a price: a cannon flight, a bucket
 * ride and a troll's portal. Each constructor names the owner, speaks a greeting and hooks the
 * buttons, and the buying handler does the rest. A handler asks for payment before it touches the
 * level, so a refusal leaves the player where he stands. After payment it sets the entry point and
 * calls loadnewlevel. The classes stay private to this unit, and the makers at the end hand them
 * out as StorePage.
 */
#include "game/items/rows.hpp"
#include "game/play/leaving.hpp"
#include "game/towns/pages.hpp"
#include "game/towns/store_spots.hpp"
#include "records/number.hpp"

namespace vandrel {
namespace {

struct Fare {
    DayOrNight time;
    Weather weather;
    std::optional<double> factor; // none while the cannon is grounded
    const char* sentence;
};

// The factor multiplies the base price of a flight: one of 200 Gnit costs 280 in fog by day and
// 340 in fog by night. Rain at night has no factor at all, which is different from a factor of 1.
constexpr Fare fares[] = {
    {DayOrNight::day, Weather::fog, 1.4, " It's rather foggy outside, so Booms cost a bit more."},
    {DayOrNight::day, Weather::rain, 1.3, " It's raining outside today, so Booms cost a bit more."},
    {DayOrNight::day, Weather::off, 1, " It's a great day for some Booms!"},
    {DayOrNight::night, Weather::fog, 1.7, " It's pretty foggy tonight, so Booms cost more."},
    {DayOrNight::night, Weather::rain, {}, " Sorry, but until this rain clears up tonight, we can't do any Booms."},
    {DayOrNight::night, Weather::off, 1.2, " It's a nice clear night out. Nightly Boom rates apply."},
};

Fare fare_at(const WorldClock& clock) {
    for (const Fare& fare : fares)
        if (fare.time == clock.dayornight && fare.weather == clock.weather) return fare;
    // A time and weather without a row still gives a usable fare: the plain price and no extra
    // sentence.
    return {clock.dayornight, clock.weather, 1, ""};
}

constexpr const char* brothers[] = {"Bob", "Dave", "Steve", "Jermaine", "Bret", "Rhys"};

// The map's position after each flight.
constexpr OneBased<Point, 9> landings{{{
    {363.5, 219.5},
    {1039.3, 961.25},
    {2308.5, -31.05},
    {2237.55, 1625.5},
    {2839.2, 707.35},
    {-2.45, 1224.95},
    {-14, -964.05},
    {1469.45, -1287.1},
    {1642.5, 728.75},
}}};

// The first four wares are the flights: a name, with the number of its landing as the amount.
class FlightsPage : public StorePage {
public:
    explicit FlightsPage(StoreScreen& screen) : StorePage(screen) {
        const std::string brother = std::string(brothers[game.random.whole(5)]) + " Boom";
        const Fare fare = fare_at(state.clock);
        setupowner("BOOM BROS.", "KINGDOMLAND", {brother, 10, 33, 11, 19, 15, 1});
        store.storegreet = "Hey, mate! I'm " + brother + " of The Boom Bros. Ready to boom?";
        say(store.storegreet + fare.sentence);
        for (int place = 1; place <= flights; ++place) offer_flight(place, fare.factor);
        offer_exit();
    }

private:
    static constexpr int flights = 4;
    // Both the health a flight takes and the highest health at which it is refused, so a flight
    // cannot bring health to zero.
    static constexpr int bruising = 10;
    static constexpr int tiring = 1000;

    // Writes the scaled price back into the ware, so that the tag drawn here and the sum that
    // boombuy takes are the same number.
    void offer_flight(int place, std::optional<double> factor) {
        Ware& flight = store.storeitem[place];
        // The cost is read from its text, scaled, then rounded to whole Gnit: 33 at 1.4 is 46.2
        // and becomes 46.
        if (factor) flight.cost = round_to_int(to_number(flight.cost.text()) * *factor);
        if (!stocked(flight.item)) return;
        node[numbered("boom", place)].alpha = 1;
        node[numbered("location", place)].set_text(flight.item.text());
        node[numbered("cost", place)].set_text(price_tag(flight.cost));
        // A grounded flight is still drawn, at its unscaled price, but gets no handler, so a click
        // cannot reach boombuy. The handler refers to the ware in the store, which must outlive
        // the page.
        if (factor) on(numbered("boom", place), [this, &flight] { boombuy(flight); });
    }

    void boombuy(const Ware& flight) {
        // Tested before payment, so a refusal costs nothing. At 10 health the answer is no; at 11
        // the player flies and lands with 1.
        if (state.stats.health <= bruising)
            return refuse("Sorry. You don't seem healthy enough to boom right now. Booming can be a bit painful.");
        if (!pay(state.stats.gnit, flight.cost.whole())) return refuse("Sorry. You need more Gnit to boom there.");

        // A number outside the landings leaves the map position as it was, and the flight goes on
        // all the same.
        if (const int landing = flight.amount.whole(); landings.has(landing)) {
            state.map.mapx = landings[landing].x;
            state.map.mapy = landings[landing].y;
        }
        game.stop_all_sounds();
        game.play(Sound::register_);
        state.stats.health -= bruising;
        state.stats.stamina -= tiring;
        state.music.currentmusic = "off";
        state.level.entrypoint = EntryPoint::booming;
        loadnewlevel(game);
    }
};

class BucketPage : public StorePage {
public:
    explicit BucketPage(StoreScreen& screen) : StorePage(screen) {
        setupowner("BUCKET RIVER RIDE", "KINGDOMLAND", {"Dusty Bucket", 6, 20, 5, 2, 2});
        say("Sup, busta? You ready to hit the rapids in one of my buckets? Costs " + std::to_string(cost) +
            " Ostra Tokens today. River ride ends down near Tentee Shores. Ready to go?");
        offer_exit();
        on("yesbutton", [this] { bucketbuy(); });
    }

private:
    static constexpr int cost = 5;

    // Sets only the entry point and leaves the area name and level code alone, unlike the troll's
    // portal.
    void bucketbuy() {
        if (!pay(state.stats.tokens, cost)) return refuse("Hey mang, you need more Ostra Tokens!");
        updatetokens();
        game.stop_all_sounds();
        state.level.entrypoint = EntryPoint::bucket;
        loadnewlevel(game);
        // These two come after stop_all_sounds, which would otherwise cut them off.
        game.play(Sound::register_);
        game.play(Sound::grudgegood4);
        save_and_tell();
    }
};

struct Portal {
    int id; // the troll's store number
    const char* portalspot;
    const char* newarea;
    int newzone;
};

constexpr Portal portals[] = {
    {3600, "Banditos Cave", "banditoscave", 64},
    {3601, "Grumpy Town", "grumpytown", 47},
    {3602, "Mushroom Plains South Entrance", "mushroomplains", 96},
    {3603, "Ruined Ruins", "ruinedruins", 66},
};

class TrollPage : public StorePage {
public:
    // The store number picks the portal. Without a matching row portal_ is null: the greeting then
    // names no place, and trollbuy plays the error sound before any payment.
    explicit TrollPage(StoreScreen& screen) : StorePage(screen), portal_(row_of(portals, store.storenumber)) {
        setupowner("TOLL TROLl", "KINGDOMLAND", {"Toll Troll"});
        say(std::string("You gotta pay the Troll Toll if you wanna get in my portal. You gotta pay the troll toll to "
                        "get in! This portal will take you to ") +
            (portal_ ? portal_->portalspot : "") + ".");
        offer_exit();
        on("yesbutton", [this] { trollbuy(); });
    }

private:
    static constexpr int toll = 0; // he is all talk

    void trollbuy() {
        if (!portal_) return void(game.play(Sound::errorfx));
        if (!pay(state.stats.tokens, toll)) return refuse("Sorry, human. You need more Ostra Tokens!");
        game.stop_all_sounds();
        state.level.entrypoint = EntryPoint::redportal;
        loadnewlevel(game);
        state.level.areaname = portal_->newarea;
        state.level.levelcode = portal_->newzone;
        for (const Sound sound : {Sound::register_, Sound::challengefx, Sound::spellcast}) game.play(sound);
        // Comes last, so that the new area and level code are already in the state when it runs.
        save_and_tell();
    }

    // Points into the constant table above, so it needs no owner and stays valid for the life of
    // the page.
    const Portal* const portal_;
};

} // namespace

std::unique_ptr<StorePage> flights_page(StoreScreen& screen) {
    return std::make_unique<FlightsPage>(screen);
}

std::unique_ptr<StorePage> bucket_page(StoreScreen& screen) {
    return std::make_unique<BucketPage>(screen);
}

std::unique_ptr<StorePage> troll_page(StoreScreen& screen) {
    return std::make_unique<TrollPage>(screen);
}

} // namespace vandrel
