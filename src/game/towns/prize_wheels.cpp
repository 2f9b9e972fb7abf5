/*
 * Runs a prize wheel whose stage is kept in the picture of the wheel node: idle, turning or paying
 * out. A token buys a round of spins, spinfunc starts one, and tick turns the disc until friction
 * has used up the push. Then stop names the prize and lets the wheel play on, and tick hands the
 * prize over at the paying-out picture. The three wheels share all this code and differ in the
 * terms they pass.
 */
#include "game/items/bag.hpp"
#include "game/towns/pages.hpp"
#include "game/towns/wheel_table.hpp"

#include <cmath>

namespace vandrel {
namespace {

// Pictures of a wheel.
enum WheelPicture { idle = 1, turning = 3, paying_out = 4 };

// Where the needle touches the rim, on the screen.
constexpr Point pointer{800, 523};

// In degrees a tick.
constexpr double weakest_push = 8;
// Taken off the push on each tick. The weakest push of 8 lasts about 160 ticks and turns the disc
// some 640 degrees.
constexpr double friction = 0.05;
constexpr double slow = 4;

class WheelPage : public StorePage {
public:
    WheelPage(StoreScreen& screen, WheelStore terms) : StorePage(screen), terms_(std::move(terms)) {
        setupowner(terms_.storename, terms_.village, terms_.owner);
        say(terms_.greeting);
        node["spinner"].show(terms_.entry_view).set_look("disc", terms_.disc);
        lay_out_prizes();
        offer_exit("spinner.exitbutton");
        on("spinner.yesbutton", [this] { spin1yes(); });
    }

    // Does nothing before the first payment, so the greeting stays up. Afterwards it repeats
    // talkertext each tick, which is why the other methods just assign to it.
    void tick() override {
        if (!paid_) return;
        say(talkertext());
        if (wheel().picture() == turning) spin();
        else if (wheel().picture() == paying_out) hand_out_prize();
    }

private:
    Node& wheel() const { return node["spinner.spinner"]; }
    std::string& talkertext() { return state.town.talkertext; }

    void lay_out_prizes() {
        for (const WheelPrize& prize : terms_.prizes)
            for (const int sector : prize.sectors) node["spinner"].set_look(numbered("prize", sector), prize.id);
    }

    void spin1yes() {
        // Room is checked before the token is taken, so a full bag costs nothing.
        if (!inventoryspotscan(state)) {
            return refuse("Sorry. You don't have any room to carry any prizes you'll win. Make sure you have plenty "
                          "of room!");
        }
        if (!buy_round(terms_.round_starts)) return refuse("Sorry. You need at least 1 Ostra Token.");
        paid_ = true;
        node["spinner"].show(terms_.spinnertype);
        count_spins();
        on("spinner.spinnow", [this] {
            spinfunc();
            count_spins();
        });
        on("spinner.skipbutton", [this] { skipspin(); });
        on("spinner.quitbutton", [this] { quitspins(); });
    }

    // Sets the spins instead of adding to them. Nothing is lost, since spinfunc calls this only
    // when spins_ is 0.
    bool buy_round(const char* line) {
        if (!pay(state.stats.tokens, 1)) return false;
        spins_ = terms_.spins;
        updatetokens();
        talkertext() = line;
        game.play(Sound::register_);
        save_and_tell();
        return true;
    }

    void count_spins() { node["spinner.spintext"].set_text(numbered("SPINS: ", spins_)); }

    // The order matters: lack of room is caught before a token can be spent. With no spins left,
    // the click buys a round but does not start a spin, even while the last one is still turning.
    void spinfunc() {
        if (state.exchange.oktoadd != OkToAdd::yes) {
            talkertext() = terms_.no_room;
        } else if (spins_ == 0) {
            if (buy_round(terms_.round_bought)) return;
            talkertext() = "Sorry, you don't have any more Spins or Ostra Tokens.";
        } else if (wheel().picture() == idle) {
            return start_spin();
        }
        game.play(Sound::errorfx);
    }

    void start_spin() {
        --spins_;
        talkertext() = terms_.spin_starts;
        game.play(Sound::register_);
        // Clearing both makes spin draw a new push and keeps the last prize from counting in this
        // spin.
        wheelpower_.reset();
        winner_ = nullptr;
        wheel().show(turning);
    }

    void spin() {
        // Drawn once a spin, on its first tick. A draw of 0.5 gives 8 * 1.5 = 12 degrees, used up
        // in about 240 ticks.
        if (!wheelpower_) wheelpower_ = weakest_push * (game.random.draw() + 1);
        double& power = *wheelpower_;
        Node& disc = wheel()["wheel"];
        disc.rotation = std::fmod(disc.rotation + power, 360);
        // Keeps the old prize to compare with below. Prizes are compared, not sectors, so passing
        // between two sectors of one prize makes no sound.
        const WheelPrize* before = std::exchange(winner_, prize_under_needle(disc));

        if (power <= 0 && winner_) stop();
        else power -= friction;
        if (power > 0 && power < slow) talkertext() = terms_.slowing;
        if (winner_ == before) return;
        game.play(Sound::needlesound);
        wheel()["needle"].play(2);
    }

    // On the line between two sectors the last prize holds.
    const WheelPrize* prize_under_needle(const Node& disc) const {
        // Starts from the prize already held, so a tick on which no sector touches the pointer
        // changes nothing.
        const WheelPrize* found = winner_;
        for (const WheelPrize& prize : terms_.prizes)
            for (const int sector : prize.sectors)
                if (disc[numbered("s", sector)].hits(pointer)) found = &prize;
        return found;
    }

    // Needs a winner; spin calls it only when there is one.
    void stop() {
        talkertext() = std::string(terms_.before_prize) + winner_->name + terms_.after_prize +
                       (spins_ > 0 ? terms_.spin_again : terms_.buy_more);
        wheel().set_look("won", winner_->id).play();
    }

    void hand_out_prize() {
        game.play(Sound::itemfanfare);
        inventorytest(game, winner_->id);
        inventoryspotscan(state);
        game.ops.saveuserdata(game);
    }

    // Ignored before the first tick and after the stop. Otherwise the disc jumps to a random angle
    // with one tick of push left: the next tick brings the power to 0, and the one after stops the
    // wheel.
    void skipspin() {
        if (wheelpower_.value_or(0) <= 0) return;
        wheel()["wheel"].rotation = game.random.draw() * 360;
        wheelpower_ = friction;
    }

    void quitspins() {
        // A started spin cannot be left, so its prize is handed out first.
        if (wheel().picture() != idle) return void(game.play(Sound::errorfx));
        game.play(Sound::click);
        close();
    }

    // Must stay unchanged while the page lives, because winner_ points into its list of prizes.
    const WheelStore terms_;
    bool paid_ = false;
    int spins_ = 0;
    std::optional<double> wheelpower_; // none until a spin's first tick
    const WheelPrize* winner_ = nullptr;
};

} // namespace

std::unique_ptr<StorePage> magic_wheel_page(StoreScreen& screen) {
    return std::make_unique<WheelPage>(screen, wheel_of_magic());
}

std::unique_ptr<StorePage> dessert_wheel_page(StoreScreen& screen) {
    return std::make_unique<WheelPage>(screen, wheel_of_desserts());
}

std::unique_ptr<StorePage> junk_wheel_page(StoreScreen& screen) {
    return std::make_unique<WheelPage>(screen, wheel_of_junk());
}

} // namespace vandrel
