#pragma once

#include "game/shell/game.hpp"

namespace vandrel {

// The knight in a level. Each tick he takes his pose, scrolls the world by his step and suffers the hit left for him.
class Player : public GameActor {
public:
    Player(Node& node, Game& game);

    void tick() override;

private:
    // On foot: player.cpp
    bool on_foot() const;
    double speed() const;
    Point probe() const;
    bool blocked(Point on_screen) const;
    void feel_ground();
    Point act();
    void turn();
    Pose pose() const;
    void charge();
    Point walk();
    Point conveyor_push() const;
    void span_swing();
    void update_looks();
    void hold_animation(bool hold);
    void show_figures_on_him();

    // Hits: player_hits.cpp
    void take_status_hit();
    void take_hit();
    void gothit(bool blow);
    void scatter(int kind, int count);

    // Carried along: player_rides.cpp
    void ride();
    void crash();
    void teleport();
    void fly();
    void land(int picture, Direction way);

    PlayerAction& action_;
    Direction lastface_ = Direction::right;
    // Where he feels for walls, from his own point.
    Point sensor_{25, 0};
    int walkingonsteps_ = 0;
    int steptimer_ = 0;
    NodeRef held_animation_;
    // The monsters of the level and their copies over him, in lists kept from tick to tick.
    std::vector<Node*> figures_;
    std::vector<Node*> echoes_;
};

// The box just ahead of the knight in his last direction, as it stands while he walks: the sensor without the arc
// that it spans through a swing. Villagers, store mats and the yard's house answer to it, since a swing does nothing
// to them.
Node& walking_sensor(const Game& game);

} // namespace vandrel
