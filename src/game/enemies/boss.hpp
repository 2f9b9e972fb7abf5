#pragma once

#include "game/enemies/enemy.hpp"
#include "game/enemies/grid_walk.hpp"

namespace vandrel {

// What makes one boss differ from another.
struct BossKind {
    std::string_view clip;
    std::string_view bossname;
    int health;
    double speed;
    Roll createtimer;
    // The type of the walkers that it sheds. The skull has none: it lets out bats, and never turns its face away.
    int minion;
    // The ticks that a volley of bombs lasts; 0 for a boss that throws none.
    int volley;

    constexpr bool skull() const { return minion == 0; }
};

inline constexpr BossKind boss_kinds[] = {
    {"BOSS_Blob", "GREEN GIGA GOO", 150, 2, {100, 50}, 1, 0},
    {"BOSS_BigBlob2", "RED GIGA GOO", 250, 2, {60, 50}, 2, 30},
    {"BOSS_Skull", "SUPER SKULL", 150, 4, {60, 50}, 0, 50},
};

// Roams its arena from the level's start, seen or not, and is struck on six zones. Its death takes the walkers and the
// bats that are awake along.
class Boss : public Enemy {
public:
    Boss(Node& node, Game& game, const BossKind* kind) : Enemy(node, game), kind_(*kind), health_(kind->health) {}

    void tick() override;

private:
    void going();
    void walk(double speed);
    bool side_is_free(Direction side) const;
    void areascan();

    void attack();
    void createblobs();
    void createbomb();

    void hitzones();
    Shot shot_in(int slot) const override;
    void createboom() override;
    void enemyhit(Blow blow) override;
    void dead();

    const BossKind& kind_;
    int health_;
    GridLeg leg_;
    int createtimer_ = 100;
    int createbombtimer_ = 0;
    // The zone under test, from the boss's own point.
    Point hitspot_;
};

} // namespace vandrel
