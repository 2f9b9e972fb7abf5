#pragma once

#include "game/enemies/airborne.hpp"

namespace vandrel {

// What makes one kind of bat differ from another.
struct BatKind {
    Roll health;
    // The loop's highest speed, and three times its change in a tick.
    Roll range;
    double speed;
    int power;
    // The drift towards the knight.
    double smarts;
    Status touch = Status::none;
    BombHabit bombs = {};
};

// By its picture; none for a picture that is no kind.
const BatKind* bat_kind(int kind);

// `Enemy51`: sleeps until the knight is near, then loops after him for good. It hurts only while it swoops. Its
// picture is its kind; picture 2 of its `wakeup` wakes it wherever he is.
class Bat : public Airborne {
public:
    using Airborne::Airborne;

    void tick() override;

private:
    // The loop's velocity along one axis, which swings to and fro.
    struct Swing {
        double velocity = 0;
        int phase = 1;

        void advance(double push, double range);
    };

    void create();
    void run();
    void swoop();
    void fly();
    void enemyhit(Blow blow) override;

    bool created_ = false;
    bool awake_ = false;
    bool swooping_ = false;
    int attackmodetimer_ = 0;

    double range_ = 0;
    double smarts_ = 0;
    Swing across_;
    Swing down_;
    Point closer_;
};

} // namespace vandrel
