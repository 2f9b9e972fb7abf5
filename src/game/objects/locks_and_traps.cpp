#include "game/objects/placed_object.hpp"
#include "game/objects/wiring.hpp"

namespace vandrel {
namespace {

// A lock opens to the key of its colour, which he keeps.
class Lock : public PlacedObject {
public:
    Lock(Node& node, Game& game) : PlacedObject(node, game, Ending::retire) {}

private:
    // None for the sealed lock and for the marks on the floor.
    const bool* key() const {
        switch (node.picture()) {
        case 3: return &state.play.redkey;
        case 5: return &state.play.bluekey;
        case 7: return &state.play.greenkey;
        default: return nullptr;
        }
    }

    bool settle() override { return key() != nullptr; }

    void run() override {
        if (!*key() || !reached(node)) return;
        game.play(Sound::unlocked);
        sparkle();
        node.remove();
    }
};

// The unseen plates. The clip's other pictures are markers, which the enemies look for themselves.
class TrapPlate : public PlacedObject {
public:
    TrapPlate(Node& node, Game& game) : PlacedObject(node, game, Ending::retire) {}

private:
    static constexpr int ambush = 1;
    static constexpr int trap_walls = 12;

    bool settle() override { return node.picture() == ambush || node.picture() == trap_walls; }

    void run() override {
        if (!trodden(node)) return;
        PlayState& play = state.play;
        if (node.picture() == ambush && play.trapset == TrapSet::off) play.trapset = TrapSet::start;
        if (node.picture() == trap_walls && !std::exchange(play.trapwall, true)) game.play(Sound::lockedup);
    }
};

class SpiderZone : public PlacedObject {
public:
    SpiderZone(Node& node, Game& game) : PlacedObject(node, game, Ending::retire) {}

private:
    void run() override {
        if (!node.touches(game["player"])) return;
        game["ground.enemies"].add("Spider1_Fall", node.position() + cell_middle);
        node.remove();
    }
};

// It counts among the level's monsters only once it has landed.
class FallingSpider : public PlacedObject {
public:
    FallingSpider(Node& node, Game& game) : PlacedObject(node, game, Ending::retire) {}

private:
    static constexpr int landed = 30;
    static constexpr int spider = 25;

    void run() override {
        if (node.picture() < landed) return;
        ++state.play.totalmonsters;
        game["ground.enemies"].add("Enemy1", spider, node.position() + Point{0, 12})["bar"].alpha = 0;
        node.remove();
    }
};

} // namespace

void bind_locks_and_traps(Game& game) {
    game.bind<Lock>("KeyHoles");
    game.bind<TrapPlate>("Trap");
    game.bind<SpiderZone>("Spider1_FallZone");
    game.bind<FallingSpider>("Spider1_Fall");
}

} // namespace vandrel
