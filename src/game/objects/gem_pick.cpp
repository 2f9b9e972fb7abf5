// The gem cutter's pick, and the chips that it strikes from a rock.

#include "game/objects/wiring.hpp"
#include "game/shell/game.hpp"

namespace vandrel {
namespace {

// It swings two to four times, three as often as not.
class GemPick : public GameActor {
public:
    using GameActor::GameActor;

    // The number of swings is drawn at picture 2, so the label swing must lie beyond it or the
    // count would start anew each round. With 3 drawn, picture 58 leaves 2, then 1, and at 0 goes
    // to done instead of on to rested.
    void entered(int picture) override {
        if (picture == lifted) swings_ = game.random.whole(1) + game.random.whole(1) + 2;
        if (picture == strike) throw_chips();
        if (picture == swung && --swings_ == 0) node.play("done");
        if (picture == rested) node.play("swing");
    }

private:
    static constexpr int lifted = 2;
    static constexpr int strike = 40;
    static constexpr int swung = 58;
    static constexpr int rested = 72;

    void throw_chips() {
        for (int chip = 0; chip < 8; ++chip) node["chips"].add("Gemstone_Debris");
    }

    int swings_ = 0;
};

class StoneChip : public GameActor {
public:
    // Flies 2 to 6 sideways per tick, to either side, with an upward start of 0 to 12.
    StoneChip(Node& node, Game& game) : GameActor(node, game) {
        const int side = game.random.whole(1) == 0 ? -1 : 1;
        ydir_ = game.random.whole(12);
        xdir_ = (game.random.whole(4) + 2) * side;
    }

    void tick() override {
        node.x += xdir_;
        // The shrinking speed acts as gravity: from 5 the chip rises 8, 6, 4, 2 and 0, then falls
        // 2, 4 and so on.
        node.y -= --ydir_ * 2;
        node.rotation += xdir_ * 5;
        if (--timer_ == 0) node.remove();
    }

private:
    int xdir_ = 0;
    int ydir_ = 0;
    int timer_ = 30;
};

} // namespace

void bind_gem_pick(Game& game) {
    game.bind<GemPick>("Gemstones_AnimatedPick_291");
    game.bind<StoneChip>("Gemstone_Debris");
}

} // namespace vandrel
