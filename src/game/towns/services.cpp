/*
 * Offers four services: the knight tutorial, a quest, a night at the inn and a trade of ducks.
 * Each page greets in its constructor, and its yes button leads to one handler that checks the
 * price before it changes anything else. The tutorial, the quest and the inn end in loadnewlevel,
 * so all they set in the state has to be set before that call. They also save before they change
 * the area name. The duck trade stays on its page and can be repeated.
 */
#include "game/level/pause_slide.hpp"
#include "game/play/leaving.hpp"
#include "game/towns/pages.hpp"

namespace vandrel {
namespace {

class TrainingPage : public StorePage {
public:
    explicit TrainingPage(StoreScreen& screen) : StorePage(screen) {
        setupowner("KNIGHT TRAINING", "KINGDOM TOWN", {"PRIVATE CRUMPY", 3, 33, 11, 17, 3});
        say("Hey there! You wanna do The Knight Tutorial? It costs 50G, but we let you keep any treasure you find. You "
            "also cannot quit once you start. You in?");
        offer_exit();
        on("yesbutton", [this] { tutorialyes(); });
    }

private:
    // The greeting and the refusal spell out 50G as well, so a new price must be changed there
    // too.
    static constexpr int price = 50;
    static constexpr int first_level = 74;

    void tutorialyes() {
        if (!pay(state.stats.gnit, price)) {
            return refuse("Hey. You need more Gnit. This costs 50G. Gotta keep stocking the tutorial with monsters and "
                          "treasures. It ain't cheap.");
        }
        game.play(Sound::register_);
        // Saves once the fee is gone but while the state still names the old area and level.
        game.ops.saveuserdata(game);
        // Taken after the fee: a player who came with 120 Gnit starts from 70.
        state.orders.startergnit = state.stats.gnit;
        state.orders.challengemode = ChallengeMode::starting;
        state.level.areaname = "tutorial";
        state.level.levelcode = first_level;
        loadnewlevel(game);
    }
};

// The first ware holds the quest: its fee in tokens, and its area and level as text and amount.
class QuestPage : public StorePage {
public:
    explicit QuestPage(StoreScreen& screen) : StorePage(screen) {
        setupowner();
        say(store.storegreet);
        offer_exit();
        on("yesbutton", [this] { questmasteryes(store.storeitem[1]); });
    }

private:
    void questmasteryes(const Ware& quest) {
        // A quest without an area has nowhere to go, so it is turned away before any tokens are
        // taken.
        if (quest.text.empty()) return void(game.play(Sound::errorfx));
        if (!pay(state.stats.tokens, quest.cost.whole())) return refuse(store.storenocash);
        updatetokens();
        game.stop_all_sounds();
        // The fee was in tokens, so this is the same Gnit he came in with.
        state.orders.startergnit = state.stats.gnit;
        state.orders.questmastermode = true;
        // Must come before areaname is overwritten below, or the area he set out from would be
        // lost.
        state.orders.savedquestmasterzone = state.level.areaname;
        for (const Sound sound : {Sound::register_, Sound::challengefx, Sound::spellcast}) game.play(sound);
        // Saved before the quest's area and level replace the current ones.
        game.ops.saveuserdata(game);

        state.level.areaname = quest.text;
        state.level.levelcode = quest.amount.whole();
        state.orders.challengemode = ChallengeMode::starting;
        state.level.entrypoint = EntryPoint::startingchallenge;
        loadnewlevel(game);
    }
};

class InnPage : public StorePage {
public:
    explicit InnPage(StoreScreen& screen) : StorePage(screen) {
        setupowner();
        say(store.storegreet);
        offer_exit();
        on("yesbutton", [this] { innyes(); });
    }

private:
    // The price is the cost of the store's first ware. Health, points and stamina are set to their
    // full values, not added to, so a player who is already fit pays the same and gains nothing
    // there.
    void innyes() {
        PlayerStats& stats = state.stats;
        if (!pay(stats.gnit, store.storeitem[1].cost.whole())) return refuse("Sorry. You need more Gnit.");
        game.stop_all_sounds();
        game.play(Sound::register_);
        stats.health = stats.maxhealth;
        stats.ostrapoints = stats.maxostrapoints;
        stats.stamina = full_stamina;
        state.status.bac = 0;
        state.music.currentmusic = "off";
        save_and_tell();
        // Set after the save, so the save is made while the state still names the town's area.
        state.level.areaname = "stayingatinn";
        loadnewlevel(game);
    }
};

class DuckTradePage : public StorePage {
public:
    explicit DuckTradePage(StoreScreen& screen) : StorePage(screen) {
        setupowner("CARNY MASTER TENT", "THE WANDERING CARNIVAL", {"Carny Master", 2, 26, 35, 16, 15});
        // Runs before greeting, which reads the duck counts.
        calculateducks(state);
        say(greeting());
        offer_exit();
        on("yesbutton", [this] { carnivalbuy(); });
    }

private:
    // The number 5 is also written out in the spoken lines, which have to change with it.
    static constexpr int ducks_a_trade = 5;

    // Traded ducks stay in the found count, so the ones in hand are the difference: 12 found and 5
    // traded leaves 7.
    int ducksholding() const { return state.stats.ducksfound - state.stats.duckstraded; }
    std::string duckies() const { return std::to_string(ducksholding()) + " of my duckies"; }

    // Three cases: none, 1 to 4, and enough for a trade.
    std::string greeting() const {
        if (ducksholding() == 0) {
            return "Hey! If you find any of my Duckies, I have the power to expand your inventory! If you find 5, we "
                   "can trade! Keep an eye out, will ya?";
        }
        if (ducksholding() < ducks_a_trade)
            return "Hey, you found " + duckies() + "! If you find 5, I can expand your inventory 4 spots!";
        return "Hey, you found " + duckies() +
               "! Can I have them? I have the power to expand your inventory 4 spots! Don't ask me how I got this "
               "power. It's a long story.";
    }

    // One click trades five ducks. With 12 in hand the first trade leaves 7 and asks for more, the
    // second leaves 2, and a third is refused.
    void carnivalbuy() {
        if (ducksholding() < ducks_a_trade) {
            return refuse((ducksholding() == 0 ? "You don't have any of my duckies" : "You only have " + duckies()) +
                          ". You need at least 5 for us to do a trade.");
        }
        // The trade is recorded by raising this count. The line spoken below counts again and so
        // speaks of what is left.
        state.stats.duckstraded += ducks_a_trade;
        game.play(Sound::register_);
        game.play(Sound::itemfanfare);
        say(ducksholding() >= ducks_a_trade
                ? "Thanks! You still have " + duckies() + "? Can I have them too?"
                : "Thanks! If you find any more, bring them back and I can expand your inventory even further! "
                  "Remeber to bring back a total of at least 5!");
        save_and_tell();
    }
};

} // namespace

std::unique_ptr<StorePage> training_page(StoreScreen& screen) {
    return std::make_unique<TrainingPage>(screen);
}

std::unique_ptr<StorePage> quest_page(StoreScreen& screen) {
    return std::make_unique<QuestPage>(screen);
}

std::unique_ptr<StorePage> inn_page(StoreScreen& screen) {
    return std::make_unique<InnPage>(screen);
}

std::unique_ptr<StorePage> duck_trade_page(StoreScreen& screen) {
    return std::make_unique<DuckTradePage>(screen);
}

} // namespace vandrel
