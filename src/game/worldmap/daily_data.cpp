/*
 * Asks the server for the day, copies its reply into the state and renews the world when the order
 * has changed. loadmapdata first puts back the defaults, so a failed request or a reply without a
 * day leaves those in force and never calls `loaded`. runmaploader compares the order's number
 * with the saved one and raises `resetworld`. resettheworld lowers that flag again, and has to run
 * after the reply is taken, since its count of cleared camps depends on the order's kind.
 */
#include "game/worldmap/daily_data.hpp"

#include "game/shell/state/words.hpp"
#include "game/worldmap/prize_places.hpp"
#include "records/number.hpp"
#include "records/scripts.hpp"

#include <cmath>

namespace vandrel {
namespace {

constexpr int camps_a_day = 3;
constexpr int quarry_uses_a_day = 3;
constexpr int camps_in_a_horde = 10;

// What holds where no reply says otherwise, as for a guest after his first visit.
void forget_day(GameState& state) {
    state.clock.kinghour = 0;
    state.map.resetworld = state.map.maploaded = false;
    state.map.maxenemyzones = 1;
    state.map.maxmazes = 5;
    // chalbonuses leaves these fields alone when a number names no place, so without this the last
    // prize would still be announced.
    state.orders.chalbonustext = state.orders.chalbonusarea = "";
    state.orders.chalbonuszone = 0;
}

void take_order(GameState& state, const Form& reply) {
    state.map.maxenemyzones = reply.whole("maxenemyzones");
    state.map.maxmazes = reply.whole("maxmazes");
    state.clock.kinghour = reply.number("kinghour");

    DailyOrders& orders = state.orders;
    orders.chalcode = reply.whole("chalcode");
    orders.chalsubcode = reply.whole("chalsubcode");
    orders.chaltext = reply.text("chaltext");
    orders.chaltype = from_word<ChalType>(reply.text("chaltype")).value_or(ChalType::none);
    orders.chalvar1 = reply.whole("chalvar1");
    orders.chalvar2 = reply.whole("chalvar2");
    orders.chalbonus = reply.whole("chalbonus");
}

void take_beacons(MapSpots& spots, const Form& reply) {
    for (int number = 1; number <= spots.m.size(); ++number) {
        const std::string row = "m" + std::to_string(number);
        // A count that is not a number becomes `badges_unknown`, for which maphitspoton neither
        // opens the spot nor asks for badges. The test has to come before the rounding.
        const double badges = reply.number(row + "tokens");
        spots.m[number] = {.title = reply.text(row + "title"),
                           .name = reply.text(row + "name"),
                           .code = reply.whole(row + "code"),
                           .tokens = std::isnan(badges) ? badges_unknown : round_to_int(badges)};
    }
}

template <int N>
void take_pictured_spots(OneBased<MysterySpot, N>& spots, const std::string& family, const Form& reply) {
    for (int number = 1; number <= N; ++number) {
        // For "mystery" and 3 the keys are "mystery3" for the picture, then "mystery3n",
        // "mystery3a" and "mystery3z".
        const std::string row = family + std::to_string(number);
        spots[number] = {.picture = reply.text(row),
                         .title = reply.text(row + "n"),
                         .area = reply.text(row + "a"),
                         .code = reply.whole(row + "z")};
    }
}

} // namespace

void loadmapdata(Game& game, std::function<void()> loaded) {
    forget_day(game.state);
    const DailyOrders& orders = game.state.orders;
    const Form variables{{"chalsubcode", std::to_string(orders.chalsubcode)},
                         {"savedorders", std::to_string(orders.savedorders)},
                         {"chalbonus", std::to_string(orders.chalbonus)}};
    game.web.post(Owner::scene, scripts::daily_data, variables,
                  [&game, loaded = std::move(loaded)](const Reply& reply) {
                      if (reply && runmaploader(game.state, *reply)) loaded();
                  });
}

bool runmaploader(GameState& state, const Form& reply) {
    state.map.maploaded = reply.number("maploaded") != 0 && reply.has("chalcode");
    if (!state.map.maploaded) return false;

    // A guest keeps the order of his first visit.
    DailyOrders& orders = state.orders;
    SavingGame& savinggame = state.account.savinggame;
    // With both numbers equal, the comparison below finds no new order, so a guest's world is not
    // renewed.
    if (savinggame == SavingGame::guest) orders.savedorders = orders.chalcode;
    else take_order(state, reply);
    // This waits until the order has been taken, so that the first visit still gets one and only
    // later replies meet a guest.
    if (savinggame == SavingGame::none) savinggame = SavingGame::guest;

    chalbonuses(orders);
    state.clock.weather = from_word<Weather>(reply.text("weather")).value_or(Weather::off);
    state.map.totalalienrooms = reply.whole("totalalienrooms");

    // The exchange yields the old number while storing the new one: 41 saved and 42 received
    // stores 42 and begins a new order. If 42 comes again, progress is kept.
    if (std::exchange(orders.savedorders, orders.chalcode) != orders.chalcode) {
        orders.todaysorderscomplete = OrderProgress::open;
        state.map.resetworld = true;
    }

    take_beacons(state.spots, reply);
    take_pictured_spots(state.spots.mystery, "mystery", reply);
    take_pictured_spots(state.spots.mapsuper, "mapsuper", reply);
    return true;
}

void resettheworld(Game& game) {
    GameState& state = game.state;
    DailyOrders& orders = state.orders;
    state.map.resetworld = false;
    orders.starman = {};
    orders.challengecomplete = false;
    // Added to the count, not set, so camps left from earlier orders carry over.
    orders.monstercamps += camps_a_day;
    state.map.savedmonstercamps = orders.monstercamps;
    for (int& uses : state.stats.quarry) uses += quarry_uses_a_day;

    // Camps that are missing from a full horde count as cleared, so that the order can be won.
    const int missing = std::max(camps_in_a_horde - orders.monstercamps, 0);
    orders.monstercampskilled = orders.chaltype == ChalType::hordes ? missing : 0;
    game["orders"].play(2);
}

} // namespace vandrel
