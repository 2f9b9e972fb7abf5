#pragma once

#include "game/enemies/grid_walk.hpp"
#include "game/enemies/walker_types.hpp"

namespace vandrel {

// `Enemy1`: sleeps until it comes into view, then walks the grid after the knight. Its picture is its type.
class Walker : public Monster {
public:
    using Monster::Monster;

    void tick() override;

private:
    enum class Stage { create, set_up, idle, active, struck_down, dying, reviving };
    enum class Trap { none, waiting, appear };

    static constexpr int launched_picture = 5;

    Node& body() const { return node["flinch.enemy"]; }

    // Life
    void checkenemytype();
    void set_up();
    void screentest();
    void run();
    void act();
    void freeze();
    void become_ghost();

    // Walking and fighting
    void walk();
    void areascan();
    void knock_back(Point before_step);
    void shoot();
    void enemyhit(Blow blow) override;
    int against_element(int power) const;
    void bleed(int count, bool from_feet = false);
    void spark() { hitspark(arena.ground, node.position() + spark_lift); }

    // Death
    void dead();
    void fall();
    void split();
    void launch_body();
    void complete_death();
    void end_crumble();
    void revive();

    Stage stage_ = Stage::create;
    Trap trapmode_ = Trap::none;
    // Its own copy, which blows, the night and the ghost spell change.
    WalkerType type_;
    ShootTimer shoottimer_;

    GridLeg leg_;
    double speed_ = 0;
    Direction movecode_ = Direction::off;
    Point last_step_;

    // The knock-back's step, pointing at the knight.
    Point hit_;
    int hitslide_ = 0;

    bool ghosted_ = false;
    bool revived_ = false;
    int revivetimer_ = 0;
};

} // namespace vandrel
