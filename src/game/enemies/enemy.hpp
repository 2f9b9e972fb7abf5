#pragma once

#include "game/enemies/arena.hpp"
#include "game/items/drops.hpp"
#include "game/play/effects.hpp"

namespace vandrel {

// A number with a random part: `least` and up to `spread` more.
struct Roll {
    int least = 0;
    int spread = 0;

    int operator()(Random& random) const { return spread > 0 ? least + random.whole(spread) : least; }
};

// The status that an enemy's touch leaves on the knight.
void start_touch_status(Game& game, Status status);

// What walkers, fliers, bats, turrets, missiles and bosses share: taking the knight's blows, and hurting him.
class Enemy : public GameActor {
public:
    Enemy(Node& node, Game& game) : GameActor(node, game), arena(game) {}

protected:
    // A blow of this power needs no number: it is the end of whatever it strikes.
    static constexpr int overwhelming = 100;
    static constexpr int immune_ticks = 6;
    static constexpr Point spark_lift{0, -15};
    static constexpr Point number_lift{0, -32};

    struct Blow {
        int power;
        bool swung = false;
    };

    Point on_screen() const { return arena.ground.transform().apply(node.position()); }
    Point to_knight() const { return arena.player.position() - current; }

    // Tests the shots against one box, then the swing and the special area against another, for as long as it is not
    // immune.
    void hit_intake(const Node& shot_at, const Node& swung_at);
    virtual void enemyhit(Blow blow) = 0;
    // What a bursting shot does to it.
    virtual void createboom();
    virtual Shot shot_in(int slot) const { return state.shots.proj[slot]; }

    // Hurts the knight if he touches the box and can be hurt, and says whether it did.
    bool touch_hurt(const Node& box, int power);

    // Throws particles. Those that start `extraheight` above the ground fall for longer.
    void spray(int count, int bloodtype, Point at, int extraheight = 1);
    // The same, but only if the player wants them.
    void blood(int count, int bloodtype, Point at, int extraheight = 1);
    void hitspark(Node& layer, Point at, bool turned = true);
    void show_damage(Node& layer, Point at, int power);

    const Arena arena;
    // Its place on the screen when that was last worked out.
    Point current;
    int invincible = 0;
};

// An enemy that is counted in `totalmonsters` and wears a health bar.
class Monster : public Enemy {
public:
    using Enemy::Enemy;

protected:
    // The part of a blow that is the same for all: the sounds, the lost health, the bar and the wince.
    void wound(int power, std::string_view flinch);
    void update_bar();
    // Scores a kill in a running challenge, and says whether it did.
    bool award_points(Point at, int multiplier);
    void createdrops(int count, DropKind tier);

    // Takes it off the level's count. Only the first call does anything.
    void leave_count();
    // Removes it, beaten or not.
    void vanish();

    int health = 0;
    int maxhealth = 0;
    int bonuspoints = 0;
    int basescore = 0;

private:
    int bartimer_ = 0;
    bool counted_ = true;
};

// Counts down to an enemy's next shot.
struct ShootTimer {
    static constexpr int warning = 30;

    int left = 100;

    // Says whether a shot is due, and then allows at least `firefreq` ticks until the next.
    bool run(Random& random, int firefreq) {
        if (--left >= 0) return false;
        left += firefreq + random.whole(50);
        return true;
    }
};

} // namespace vandrel
