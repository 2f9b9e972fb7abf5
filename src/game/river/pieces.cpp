/*
 * Moves the things on the river, each by its own tick. The tube keeps its height for most of the
 * ride, so the sense of speed comes from pieces sliding up by riverspeed. Obstacles and banks are
 * used again from the bottom, while finds, dots and streaks are removed when they are done. When
 * unloadall is set, the first two sleep and the rest remove themselves.
 */
#include "game/river/pieces.hpp"

#include "game/items/finds.hpp"
#include "game/river/flotsam.hpp"
#include "game/river/ride.hpp"

namespace vandrel {
namespace {

constexpr int looks = 4;

class RiverPiece : public GameActor {
public:
    using GameActor::GameActor;

protected:
    const RiverRide& river = state.river;
};

class Obstacle : public RiverPiece {
public:
    Obstacle(Node& node, Game& game) : RiverPiece(node, game) { node.show(game.random.whole(looks) + 1); }

    void tick() override {
        node.y -= river.riverspeed;
        if (node.y < 0) come_round();
        // Comes before the unloadall test, so a fatal hit, which sets it, puts the obstacle to
        // sleep in the same tick.
        if (state.action.invincible <= 0 && touches_tube()) buckethit(game);
        if (state.play.unloadall) sleep();
    }

private:
    void come_round() {
        if (in_last_stretch(river)) {
            // Parked far above the tube; the next tick finds it below 0 and parks it again.
            node.y = -10000;
            return;
        }
        node.show(game.random.whole(looks));
        node.move_to({anywhere_across(game.random), downstream});
    }

    bool touches_tube() const {
        const Node& hitzone = node["hitzone"];
        return hitzone.touches(game["playersensor1"]) || hitzone.touches(game["playersensor2"]) ||
               hitzone.touches(game["playersensor3"]);
    }
};

class FloatingFind : public RiverPiece {
public:
    using RiverPiece::RiverPiece;

    void tick() override {
        node.y -= river.riverspeed + kind_.addedspeed;
        // An id of 0 means not rolled yet, which is so only on the first tick.
        if (kind_.id == 0) {
            kind_ = roll_flotsam(game.random);
            node.show(kind_.id);
        }
        // offer runs only on a touch. What he leaves floats on and is offered again on each tick
        // that they touch.
        const bool caught = node["pickupzone"].touches(game["tube.pickupzone"]) && offer();
        if (caught || node.y < -100 || state.play.unloadall) node.remove();
    }

private:
    // Whether the knight took it or ate it.
    bool offer() {
        const Pickup result = pick_up(game, kind_.id);
        if (result == Pickup::left) return false;
        if (result == Pickup::taken) game.screen().add("ItemSpark", node["pickupzone"].to_screen()).set_scale(1.5);
        if (kind_.bubble()) game.play(Sound::pop);
        return true;
    }

    Flotsam kind_;
};

class TrailDot : public RiverPiece {
public:
    using RiverPiece::RiverPiece;

    void tick() override {
        if (!past_the_end(river)) node.y -= river.riverspeed;
        // Past the end a dot stands still and cannot reach the top, so its picture count clears it
        // away.
        if (node.y < -20 || node.picture() > 60 || state.play.unloadall) node.remove();
    }
};

class WaterStreak : public RiverPiece {
public:
    using RiverPiece::RiverPiece;

    void tick() override {
        // Past the end the streaks run down faster by riverspeed, the same speed at which
        // drift_out moves the tube.
        node.y += 3 + (past_the_end(river) ? river.riverspeed : 0);
        if (node.y > 900 || state.play.unloadall) node.remove();
    }
};

class BankPiece : public RiverPiece {
public:
    using RiverPiece::RiverPiece;

    void tick() override {
        if (!past_the_end(river)) node.y -= river.riverspeed;
        if (node.y < 0) {
            node.bring_to_front();
            node.show(game.random.whole(looks)).y = downstream;
        }
        if (state.play.unloadall) sleep();
    }
};

} // namespace

void bind_river_pieces(Game& game) {
    // launch_pieces adds finds, dots and streaks by these names, so a name must change in both
    // places.
    game.bind<Obstacle>("BUCKET_Bads");
    game.bind<FloatingFind>("BUCKET_Powerups");
    game.bind<TrailDot>("BUCKET_Dot");
    game.bind<WaterStreak>("BUCKET_RiverStrand");
    game.bind<BankPiece>("BUCKET_Sidelines");
}

} // namespace vandrel
