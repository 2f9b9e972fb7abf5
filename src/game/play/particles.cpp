/*
 * Throws the bits that fly off things, and shows the spark of a hit. throw_blood puts a node in
 * the caller's layer and attaches a Blood, whose constructor makes all the random choices; its
 * ticks then only play them out, first flying, then lying still until its life ends.
 */
#include "game/play/effects.hpp"

namespace vandrel {
namespace {

constexpr int twig = 3;
constexpr int leaf = 4;
constexpr int water = 5;
constexpr int rock = 9;

// A particle rises by up to `rise` at first, and moves sideways by `least` and up to `spread` more.
struct Toss {
    int rise = 14;
    int least = 3;
    int spread = 6;
    // Multiplies each vertical step, both up and down.
    double fall = 1;
    double growth = 0;
};

Toss toss_of(int kind) {
    if (kind == water) return {.least = 2, .spread = 4, .growth = 0.3};
    if (kind == rock) return {.rise = 18, .least = 6, .spread = 4, .growth = 0.3};
    if (kind == twig || kind == leaf) return {.rise = 12, .least = 2, .spread = 4, .fall = 2};
    return {};
}

class Blood : public GameActor {
public:
    Blood(Node& node, Game& game, const BloodBit& bit) : GameActor(node, game) {
        const Toss toss = toss_of(bit.kind);
        node.set_scale(bit.scale + toss.growth);
        life_ = 90 + game.random.whole(20);
        rise_ = game.random.whole(toss.rise);
        sideways_ = (game.random.whole(toss.spread) + toss.least) * (bit.leftward ? -1 : 1);
        fall_ = toss.fall;
        // Twice the rise brings it back to its starting height: a rise of 10 with flight 20 moves
        // on 19 ticks, by 9 down to -9, which add up to 0. The random part shifts the landing, and
        // an extraheight of 25 adds 5 ticks.
        flight_ = rise_ * 2 + game.random.whole(10) - 5 + bit.extraheight / 5.0;
    }

    void tick() override {
        --flight_;
        // Only past the top of its path, and once: flutter sets sideways_ to 0, and a second run
        // would wipe out the spin.
        if (node.picture() == leaf && rise_ < 0 && sideways_ != 0) flutter();
        if (flight_ > 0) fly();
        // Water goes as soon as it lands; other kinds wait for life_ to run out.
        const bool soaked_in = flight_ <= 0 && node.picture() == water;
        if (--life_ <= 0 || soaked_in || state.play.unloadall) node.remove();
    }

private:
    void flutter() {
        spin_ = std::exchange(sideways_, 0) * 2;
        fall_ = 0.4;
    }

    void fly() {
        node.x += sideways_;
        node.y -= --rise_ * fall_;
        node.rotation += spin_ + sideways_ * 5;
    }

    int life_;
    int rise_;
    int sideways_;
    int spin_ = 0;
    double fall_;
    double flight_;
};

// Leaves when its animation has wrapped round to the empty first picture.
class HitSpark : public Actor {
public:
    using Actor::Actor;

    void entered(int picture) override {
        if (picture == 1) node.remove();
    }
};

} // namespace

Node& throw_blood(Game& game, Node& layer, const BloodBit& bit) {
    Node& particle = layer.add("Blood", bit.kind, bit.at);
    particle.attach<Blood>(game, bit);
    return particle;
}

Node& add_hit_spark(Node& layer, Point at) {
    // Starting at picture 2 matters, since HitSpark removes the node on entering picture 1.
    Node& spark = layer.add("EnemyHit", at).set_scale(2).play(2);
    spark.attach<HitSpark>();
    return spark;
}

} // namespace vandrel
