#pragma once

#include "game/enemies/enemy.hpp"

namespace vandrel {

// How often a flier or a bat lobs a bomb, and the bomb's look.
struct BombHabit {
    // 0 for one that throws none.
    int firefreq = 0;
    int firestyle = 1;
};

// What fliers and bats share. Their point is on the ground beneath them; no blow pushes them, and they leave no drops.
class Airborne : public Monster {
public:
    using Monster::Monster;

protected:
    void lob_bombs(BombHabit habit);
    void take_hit(int power, std::string_view flinch);
    // Throws specks from the height of `centerspot`.
    void bleed(int count);
    // The end of its one tick of dying.
    void drop_dead();

    int bloodtype = 1;

private:
    ShootTimer shoottimer_;
};

} // namespace vandrel
