// What enemies throw and leave behind, and the fire wheels.

#include "game/play/combat.hpp"
#include "game/play/effects.hpp"
#include "game/play/scroll.hpp"
#include "game/play/statuses.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vandrel {
namespace {

// Moves in a straight line at 10 units a tick and dies on the first tick that it strikes the
// knight, meets a wall or finds the level unloading.
class FireBall : public GameActor {
public:
    FireBall(Node& node, Game& game, Direction direction) : GameActor(node, game), step_(unit_step(direction) * 10) {
        // atan2 gives radians and the node turns in degrees: a step of (0, 10) comes out as 90.
        node.rotation = std::atan2(step_.y, step_.x) * 180 / std::numbers::pi;
    }

    void tick() override {
        // Taken before the move, so the wall test and the point given to hurt_knight use the old
        // place, while reaches_knight tests the node at its new one.
        const Point at = node.to_screen();
        node.move_to(node.position() + step_);
        const bool struck = reaches_knight(game, node);
        if (struck) hurt_knight(game, at, 5);
        if (struck && node.picture() == web) slowed_start(game);
        if (struck || game["ground.walls"].hits(at) || state.play.unloadall) node.remove();
    }

private:
    static constexpr int web = 3;

    const Point step_;
};

class BombBall : public GameActor {
public:
    using GameActor::GameActor;

    void tick() override {
        if (state.play.unloadall) return node.remove();
        // The first tick only aims. The gap on screen is divided by the ground's scale and by the
        // 70 ticks of flight: 140 pixels at scale 2 give 1 unit a tick. The aim is then fixed,
        // even if he walks away.
        if (step_) node.move_to(node.position() + *step_);
        else step_ = (knight_on_screen(game) - node.to_screen()) * (1 / (flight * game["ground"].scale_x));

        if (node.picture() >= flight) burst();
        else if (state.play.paused()) node.stop();
        else node.play();
    }

private:
    static constexpr int flight = 70;

    void burst() {
        game["fore"].add("Explosion", node.position());
        node.remove();
    }

    std::optional<Point> step_;
};

class ElectroShock : public GameActor {
public:
    using GameActor::GameActor;

    void tick() override {
        node.rotation += 34;
        if (!state.status.cantelectro && reaches_knight(game, node)) hurt_knight(game, node.to_screen(), 15);
        if (node.picture() == 8 || state.play.unloadall) node.remove();
    }
};

class FirePatch : public GameActor {
public:
    using GameActor::GameActor;

    void tick() override {
        --life_;
        // Ending the life here, rather than removing the node, lets the rest of the tick run, so
        // the patch can still burn him once.
        if (state.equip[weapon_slot].id == icicle_blade && node.touches(game["attackpatterns"])) life_ = 0;
        if (reaches_knight(game, node)) hurt_knight(game, node.to_screen(), 15);
        // Blinks over its last 16 ticks, changing on even counts: 16 is faint, 14 full, 12 faint
        // again.
        if (life_ <= 16 && life_ % 2 == 0) node.alpha = life_ % 4 == 0 ? 0.2 : 1;
        if (life_ <= 0 || state.play.unloadall) node.remove();
    }

private:
    static constexpr int icicle_blade = 6;

    int life_ = 300;
};

class FireWheel : public GameActor {
public:
    using GameActor::GameActor;

    void tick() override {
        if (state.play.unloadall) return sleep();
        Node& wheel = node["wheel"];
        if (state.powers.stopwatch > 0 || state.play.paused()) wheel.stop();
        else wheel.play();

        // The fires are gone through only while he is within the wheel as a whole.
        if (!reaches_knight(game, wheel)) return;
        for (const Node* fire : wheel["arm"].children()) {
            if (reaches_knight(game, *fire)) hurt_knight(game, wheel.to_screen(), 10);
        }
    }
};

} // namespace

void shoot_fireball(Game& game, Point at, int style, Direction direction) {
    game["ground.enemies"].add("FireBall", style, at).attach<FireBall>(game, direction);
}

void lob_bomb(Node& layer, Point at, int style) {
    layer.add("BombBall", at).set_look("ball", std::max(style, 1));
}

// FireBall is not bound by name here, because its constructor also needs a direction, which
// shoot_fireball hands over through attach.
void wire_hazards(Game& game) {
    game.bind<BombBall>("BombBall");
    game.bind<ElectroShock>("ElectroShock");
    game.bind<FirePatch>("FireDropped");
    game.bind<FireWheel>("FireWheel");
}

} // namespace vandrel
