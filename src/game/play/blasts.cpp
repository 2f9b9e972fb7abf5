// Explosions, and what the knight's specials drop and roll.

#include "game/play/combat.hpp"
#include "game/play/effects.hpp"

namespace vandrel {
namespace {

constexpr int blast_power = 10;

// The offset is added in the parent's coordinates, before the change to screen coordinates, so the
// blast's own growing scale does not stretch it. The blast must have a parent.
void strike_blast(Game& game, const Node& blast) {
    strike_special(game, "boom", blast.parent()->to_screen(blast.position() + Point{30, 80}), blast_power);
}

struct BlastKind {
    int booms = 0;
    bool hurts_enemies = false;
    bool hurts_knight = false;
};

// It turns its own pictures, so that its first tick finds it on the first.
class Explosion : public GameActor {
public:
    Explosion(Node& node, Game& game, BlastKind kind) : GameActor(node, game), kind_(kind) { node.stop(); }

    void tick() override {
        // Ticks 1 to 8 show pictures 1 to 8, and the ninth removes the clip.
        if (++age_ > 8 || state.play.unloadall) return node.remove();
        node.show(age_);
        node.scale_x += 0.05;
        node.scale_y += 0.05;
        // The first tick makes the noise and strikes enemies once. On ticks 2 to 5 the knight is
        // tested afresh, so walking into a young blast still hurts him.
        if (age_ == 1) burst();
        else if (age_ <= 5 && kind_.hurts_knight && !state.status.cantexplode && reaches_knight(game, node))
            hurt_knight(game, node.to_screen(), blast_power);
    }

private:
    void burst() {
        for (int boom = 0; boom < kind_.booms; ++boom) game.play(Sound::boom);
        if (kind_.hurts_enemies) strike_blast(game, node);
    }

    const BlastKind kind_;
    int age_ = 0;
};

class DroppedBomb : public GameActor {
public:
    using GameActor::GameActor;

    void tick() override {
        // The blast area belongs to the ground, not to the bomb, so it has to be sent far away
        // before the bomb goes; otherwise it would stay where the bomb burst.
        if (spent_) game["ground.bombexplosion"].x = -1'000'000;
        if (spent_ || state.play.unloadall) return node.remove();
        if (++age_ == 1) arm();
        // A remote bomb ignores its age and waits for the signal; the others burst on their 90th
        // tick.
        if (node.picture() == remote ? fired() : age_ == 90) blow();
    }

private:
    static constexpr int friendly = 2;
    static constexpr int remote = 3;

    void arm() {
        game.play(Sound::hit1);
        if (node.picture() == remote) state.action.bombignite = BombIgnite::set;
    }

    bool fired() {
        if (state.action.bombignite != BombIgnite::now) return false;
        // Taking the signal down makes it good for one bomb: with two remote bombs out, the first
        // to tick uses it up.
        state.action.bombignite = BombIgnite::none;
        return true;
    }

    // It stays for one more tick, so that every boulder gets to test the blast area.
    void blow() {
        const bool gentle = node.picture() == friendly;
        if (!gentle) game["ground.bombexplosion"].move_to(node.position());
        game["fore"].add(gentle ? "Explosion2" : "Explosion4", node.position() + Point{0, -25}).set_scale(1.5);
        spent_ = true;
    }

    int age_ = 0;
    bool spent_ = false;
};

// Bounds past the knight from the left, turns round and leaves the way it came.
class Barrel : public GameActor {
public:
    using GameActor::GameActor;

    void tick() override {
        node.x += 8 * node.scale_x;
        // Distances are measured from the knight's shadow, so the turning point shifts as he
        // moves. The barrel turns when more than 1000 ahead and goes once more than 1500 behind.
        const double ahead = node.x - game["ground.playershadow"].x;
        if (ahead > 1000) node.scale_x = -1;
        if (node.picture() == 24) land();
        if (ahead < -1500 || state.play.unloadall) node.remove();
    }

private:
    void land() {
        // Off the screen the landing is silent but still strikes.
        if (node.touches(game["screen"])) game.play(Sound::barrelfx);
        strike_special(game, "barrel", node.to_screen(), blast_power);
    }
};

class PuzzleBlock : public GameActor {
public:
    using GameActor::GameActor;

    void tick() override {
        if (node.picture() >= 55 || state.play.unloadall) return node.remove();
        // Picture 47 alone strikes, so the clip must stay on it for a single tick; a second tick
        // there would strike again.
        if (node.picture() != 47) return;
        game.play(Sound::boom);
        strike_blast(game, node);
    }
};

} // namespace

void wire_blasts(Game& game) {
    game.bind<Explosion>("Explosion", BlastKind{.booms = 1, .hurts_knight = true});
    game.bind<Explosion>("Explosion2", BlastKind{.booms = 1, .hurts_enemies = true});
    game.bind<Explosion>("Explosion3", BlastKind{});
    game.bind<Explosion>("Explosion4", BlastKind{.booms = 2, .hurts_enemies = true, .hurts_knight = true});
    game.bind<DroppedBomb>("Bomb_Dropped");
    game.bind<Barrel>("Barrel_Roll");
    game.bind<PuzzleBlock>("TetrisBlock");
}

} // namespace vandrel
