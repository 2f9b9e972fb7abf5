/*
 * Builds one line of news from the difference between the present stats and those kept at the last
 * stocktaking. The username opens it, one find follows if there is one, and the change in Gnit
 * closes it. The present stats are then kept in turn, so the next line counts from there.
 */
#include "game/accounts/news_line.hpp"

#include "game/level/pause_slide.hpp"
#include "records/number.hpp"

#include <utility>

namespace vandrel {
namespace {

constexpr double points_per_glass = 10;

std::string gnit_news(int change) {
    const std::string gained = " gained " + std::to_string(change);
    // The limits are exclusive and tested from the top: a gain of 251 is "rich", while 250 falls
    // through to "Awesome".
    if (change > 250) return gained + " Gnit! They're rich!";
    if (change > 100) return gained + " Gnit! Awesome!";
    if (change > 50) return gained + " Gnit! Not bad!";
    if (change > 0) return gained + " Gnit. Neato.";
    if (change < 0) return " spent " + std::to_string(-change) + " Gnit.";
    return " didn't earn any Gnit.";
}

// The best find, if there is one. A rare item waits until nothing better is to be told.
std::string find_news(const PlayerStats& stats, AccountSession& account) {
    if (stats.tokens > account.showofftokens) {
        return " found a Ostra Token! They now have" + std::to_string(stats.tokens) + ".";
    }
    const struct {
        double gained;
        const char* one;
        const char* several;
    } collections[]{
        {static_cast<double>(stats.ducksfound - account.showoffducks), "a Rubber Duckie! Quack!",
         " Rubber Duckies! Quack! Quack!"},
        {(stats.maxhealth - account.showoffhearts) / points_per_glass, "a Glass Heart! Fantastic!",
         " Glass Hearts! They will live longer and stronger!"},
        {(stats.maxostrapoints - account.showoffostra) / points_per_glass, "a Glass Ostra Gem! Smashing!",
         " Glass Ostra Gems! Power up and smash more monsters!"},
    };
    // Only the first collection with a whole gain is told, so their order is their rank. A
    // maxhealth that went from 100 to 120 gives 20 / 10 = 2 and the plural text; a gain of 5 gives
    // 0.5 and is passed over.
    for (const auto& [gained, one, several] : collections) {
        if (gained >= 1) return " found " + (gained == 1 ? one : number_text(gained) + several);
    }
    return std::exchange(account.itempoststring, "");
}

void take_stock(const PlayerStats& stats, AccountSession& account) {
    account.showoffgnit = stats.gnit;
    account.showofftokens = stats.tokens;
    account.showoffducks = stats.ducksfound;
    account.showoffhearts = stats.maxhealth;
    account.showoffostra = stats.maxostrapoints;
}

} // namespace

void streamupdates(GameState& state) {
    AccountSession& account = state.account;
    calculateducks(state);

    // The exchange sets the flag and yields its old value, so the first call goes straight to
    // take_stock. Otherwise a loaded total, say 5000 Gnit, would be told as if it had just been
    // earned.
    if (std::exchange(account.firstsave, true)) {
        if (to_number(account.username) == 0) return; // no name to tell it of
        const std::string find = find_news(state.stats, account);
        // With a find this reads like "Knight found a Rubber Duckie! Quack! They gained 60 Gnit!
        // Not bad!", and without one "Knight gained 60 Gnit! Not bad!".
        account.poststring =
            account.username + find + (find.empty() ? "" : " They") + gnit_news(state.stats.gnit - account.showoffgnit);
    }
    take_stock(state.stats, account);
}

} // namespace vandrel
