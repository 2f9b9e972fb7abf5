// The few pieces of scenery that do something: bushes and pots, torches, tree tops, boulders and patches of ice.

#include "game/items/drops.hpp"
#include "game/objects/debris.hpp"
#include "game/objects/placed_object.hpp"
#include "game/objects/wiring.hpp"

#include <algorithm>

namespace vandrel {
namespace {

// Ties a picture of the small blocks to its pieces and its sound.
struct Breakable {
    int picture;
    Debris debris;
    Sound sound;
};

constexpr Breakable breakables[] = {
    {4, Debris::leaf, Sound::slashbushes},
    {5, Debris::twig, Sound::slashbushes},
    {6, Debris::leaf, Sound::slashbushes},
    {11, Debris::pot, Sound::breakpot},
};

class SmallBlock : public PlacedObject {
public:
    using PlacedObject::PlacedObject;

private:
    // A picture that isn't in the table can't be broken and sleeps. The pointer goes into a
    // constant table, so it stays valid, and run() relies on it being set.
    bool settle() override {
        for (const Breakable& breakable : breakables) {
            if (breakable.picture == node.picture()) kind_ = &breakable;
        }
        return kind_ != nullptr;
    }

    void run() override {
        if (!struck()) return;
        // The pieces are left out when graphiclevel is off, but the drop and the sound come either
        // way.
        if (state.platform.graphiclevel)
            throw_debris(game, game["ground.powerups"], {kind_->debris, 10, node.position() + Point{36, 36}, 3});
        // Between -25 and 25 on each axis.
        const Point offset{game.random.draw() * 50 - 25, game.random.draw() * 50 - 25};
        add_drop(game, node.position() + offset, DropKind::small_block);
        game.play(kind_->sound);
        // Also puts the block to sleep, so it yields its drop once.
        vanish();
    }

    const Breakable* kind_ = nullptr;
};

class BigBlock : public PlacedObject {
public:
    using PlacedObject::PlacedObject;

private:
    static constexpr int tree_top = 6;
    static constexpr int boulder = 23;

    // Tree tops and boulders share one clip, and the rest of its pictures are still scenery.
    bool settle() override { return node.picture() == tree_top || node.picture() == boulder; }

    void run() override {
        if (node.picture() == tree_top) fade();
        else if (node.touches(game["ground.bombexplosion"])) burst();
    }

    // The leaves thin out while he is under them.
    void fade() {
        // Fading from 1 to 0.25 takes about 15 ticks, and so does the way back. The clamp keeps
        // the leaves from disappearing altogether.
        const double step = node["leaves"].touches(game["player"]) ? -0.05 : 0.05;
        node.alpha = std::clamp(node.alpha + step, 0.25, 1.0);
    }

    // Only a bomb's explosion breaks a boulder. The rocks start up to 5 to the side and 15 up or
    // down of a point inside it.
    void burst() {
        game["fore"].add("Explosion3", node.position() + Point{0, -25}).set_scale(1.5);
        throw_debris(game, game["ground"], {Debris::rock, 40, node.position() + Point{60, 20}, 5, 15});
        game.play(Sound::rocksbroken);
        vanish();
    }
};

// Of the raised decor only a lit torch goes on ticking: those near the knight widen his light in the dark.
class RaisedDecor : public PlacedObject {
public:
    using PlacedObject::PlacedObject;

private:
    static constexpr int torch = 1;
    static constexpr int terrace = 18;
    static constexpr int ship_beacon = 58;

    // Settled once, so rain that starts later doesn't put out a torch that burns. Rain is tested
    // first: a rained-out torch in the ship loses its fire but doesn't turn into a beacon.
    bool settle() override {
        const bool in_ship = state.level.areaname == "alienship";
        if (node.picture() == terrace && in_ship) node["tile"].show(2);
        if (node.picture() != torch) return false;

        const bool rained_out = state.clock.weather == Weather::rain;
        if (rained_out) node["fire"].visible = false;
        else if (in_ship) node.show(ship_beacon);
        return !rained_out && !in_ship;
    }

    void run() override {
        const bool near = node.touches(game["closerscreen"]);
        // Counts changes and not ticks. A torch adds 1 when it comes near and takes it off when it
        // leaves, however long it stays, so firecount is the sum over the torches.
        if (near != std::exchange(counted_, near)) state.play.firecount += near ? 1 : -1;
    }

    bool counted_ = false;
};

// It blinks four times before it melts.
class IcePatch : public PlacedObject {
public:
    IcePatch(Node& node, Game& game) : PlacedObject(node, game, Ending::retire) {}

private:
    void run() override {
        if (--timer_ == 0) node.remove();
        else if (timer_ <= 16 && timer_ % 2 == 0) node.alpha = timer_ % 4 == 0 ? 0.2 : 1;
    }

    // Counted in ticks, ten seconds in all.
    int timer_ = 10 * ticks_per_second;
};

} // namespace

void bind_scenery(Game& game) {
    game.bind<SmallBlock>("SmallBlocks");
    game.bind<BigBlock>("BigBlocks");
    game.bind<RaisedDecor>("AccessAbove");
    game.bind<IcePatch>("IceDropped");
}

} // namespace vandrel
