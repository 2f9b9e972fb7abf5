// The float that a rod casts. The charge button is its reel, and spins while the line runs out or in.

#include "game/items/finds.hpp"
#include "game/items/popups.hpp"
#include "game/objects/debris.hpp"
#include "game/objects/placed_object.hpp"
#include "game/objects/wiring.hpp"

#include <cmath>

namespace vandrel {
namespace {

// The float's pictures
constexpr int half_way_out = 30;
// From this picture on the flight is over and the water is looked for.
constexpr int coming_down = 60;
constexpr int afloat = 61;
constexpr int pulled_out = 62;
constexpr int half_way_back = 91;
constexpr int back = 121;

// The charge button's
constexpr int rod_ready = 10;
constexpr int line_out = 11;

// Distance per tick, the same out and back.
constexpr double speed = 4;
// Degrees per tick of running line.
constexpr double reel_turn = 53;
constexpr int first_wait = 60;
constexpr double bite_chance = 0.5;
// From this level type on, the water holds no fish.
constexpr int first_dry_level = 2050;

// Down is positive y. A pose outside the four groups gives no direction, and the float then stays
// where it was made.
Point cast_direction(Pose pose) {
    const auto among = [pose](Pose walk, Pose face, Pose attack) {
        return pose == walk || pose == face || pose == attack;
    };
    if (among(Pose::left, Pose::faceleft, Pose::attackl)) return {-1, 0};
    if (among(Pose::right, Pose::faceright, Pose::attackr)) return {1, 0};
    if (among(Pose::up, Pose::faceup, Pose::attacku)) return {0, -1};
    if (among(Pose::down, Pose::facedown, Pose::attackd)) return {0, 1};
    return {};
}

// 0 when the area's chances stop short of the draw.
int pick_fish(const DropTables& tables, double draw) {
    // The cuts are running totals and must rise through the table. With cuts of 0.3 and 0.5, a
    // draw of 0.4 passes the first fish and takes the second, and 0.6 catches nothing.
    for (const Catch& fish : tables.fish) {
        if (draw < fish.cut) return fish.id;
    }
    return 0;
}

// A step machine that talks to the rest of the game through fishcastnow: asked and reel_asked come
// in, while casting, afloat, reeling and none go out. Each tick performs one step, or a pull when
// the reel is asked for.
class FishingFloat : public PlacedObject {
public:
    using PlacedObject::PlacedObject;

private:
    enum class Step { made, flying, landing, landed, waiting, reeling };

    void run() override {
        // Counted before the pull is looked at, so a bite of 5 set in one tick can be hooked in
        // the next four.
        --cancatch_;
        // On the first tick a request still standing doesn't count against this float, and cast()
        // replaces it with casting. One that appears later ends the float.
        const bool cast_anew = step_ != Step::made && action_.fishcastnow == FishCast::asked;
        const bool steering = action_.movinglr != Direction::off || action_.movingud != Direction::off;
        if (steering) game.play(Sound::errorfx);
        // Set afresh before the step, which may still turn it true. A true value never lasts into
        // another tick, because the float is torn down at once.
        finished_ = cast_anew || steering;

        if (action_.fishcastnow == FishCast::reel_asked) pull();
        else take_step();
        // Comes last, since the step above still uses the node that this removes.
        if (finished_) tear_down();
    }

    // Also called by PlacedObject when the level unloads. The base version would only put the
    // float to sleep, leaving the reel and fishcastnow as they were in mid-cast.
    void tear_down() override {
        reel().show(rod_ready).rotation = 0;
        action_.fishcastnow = FishCast::none;
        node.remove();
    }

    void take_step() {
        switch (step_) {
        case Step::made: return cast();
        case Step::flying: return fly();
        case Step::landing: return look_for_water();
        case Step::landed: return land();
        case Step::waiting: return wait();
        case Step::reeling: return reel_in();
        }
    }

    Node& reel() const { return game["chargebutton"]; }

    // Outward is 1 to run out and -1 to come back along the same path. The remainder keeps the
    // angle within half a turn: after four ticks, 212 becomes -148.
    void run_line(double outward) {
        node.move_to(node.position() + velocity_ * outward);
        reel().rotation = std::remainder(reel().rotation + reel_turn * outward, 360);
    }

    void splash(int drops) {
        throw_debris(game, game["fore"], {Debris::water, drops, node.position() + Point{0, 30}, 3});
    }

    // The direction is taken once, so turning the knight afterwards doesn't bend the line.
    void cast() {
        step_ = Step::flying;
        reel().rotation = 0;
        action_.fishcastnow = FishCast::casting;
        velocity_ = cast_direction(action_.lastmove) * speed;
    }

    void fly() {
        // Drops attack presses for as long as the float flies.
        action_.attackpress = false;
        run_line(1);
        if (node.picture() == half_way_out) reel().show(line_out);
        if (node.picture() >= coming_down) step_ = Step::landing;
    }

    // Looked at once, where the float came down. It must touch the water and the level type must
    // lie below first_dry_level, or the cast ends with the error sound.
    void look_for_water() {
        reel().rotation = 0;
        step_ = Step::landed;
        if (game["ground.water"].hits(node.to_screen()) && state.level.leveltype < first_dry_level) return;
        game.play(Sound::errorfx);
        finished_ = true;
    }

    void land() {
        step_ = Step::waiting;
        action_.fishcastnow = FishCast::afloat;
        game.play(Sound::watersplash);
        node.show(afloat)["bob"].play(1);
        splash(10);
    }

    // The first chance comes after 60 ticks and the others 10 to 70 ticks apart. Half of them are
    // bites, which set cancatch_ to between 5 and 20; the rest pass without a sign.
    void wait() {
        if (--waittimer_ > 0) return;
        if (game.random.chance(bite_chance)) {
            node["bob"].play(1);
            splash(2);
            cancatch_ = 5 + game.random.whole(15);
        }
        waittimer_ += 10 + game.random.whole(60);
    }

    // Can interrupt any step, even the flight. Without a running bite, or when the draw falls past
    // the last fish, fish_ stays 0: the error sound plays and the icon is hidden.
    void pull() {
        step_ = Step::reeling;
        action_.fishcastnow = FishCast::reeling;
        splash(15);
        game.play(Sound::watersplash);
        if (cancatch_ > 0) fish_ = pick_fish(state.drops, game.random.draw());
        game.play(fish_ > 0 ? Sound::soundf5 : Sound::errorfx);
        node.play(pulled_out)["fishcaught.theicon"].show(fish_).visible = fish_ > 0;
    }

    void reel_in() {
        run_line(-1);
        if (node.picture() == half_way_back) reel().show(rod_ready);
        // The find is handed over only at the last picture, so ending the float earlier forfeits
        // the fish.
        if (node.picture() != back) return;
        // When the find isn't taken the notice appears, and the float goes all the same.
        if (fish_ > 0 && !take_find(game, fish_)) popupscanner(game, Notice::noroom);
        finished_ = true;
    }

    PlayerAction& action_ = state.action;
    Step step_ = Step::made;
    Point velocity_;
    int waittimer_ = first_wait;
    // A pull hooks a fish while this is above 0.
    int cancatch_ = 0;
    int fish_ = 0;
    bool finished_ = false;
};

} // namespace

void bind_fishing(Game& game) {
    game.bind<FishingFloat>("FishingFloater");
}

} // namespace vandrel
