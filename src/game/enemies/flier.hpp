#pragma once

#include "game/enemies/airborne.hpp"
#include "game/enemies/grid_walk.hpp"

namespace vandrel {

// What makes one kind of flier differ from another.
struct FlierKind {
    Roll health;
    double speed;
    double smarts;
    BombHabit bombs;
    int bloodtype;
};

// By its picture; none for a picture that is no kind.
const FlierKind* flier_kind(int kind);

// `Enemy21`: crosses walls and water, and lobs bombs. Its touch is harmless. Its picture is its kind.
class Flier : public Airborne {
public:
    using Airborne::Airborne;

    void tick() override;

private:
    enum class Stage { create, set_up, idle, active, dying };

    void set_up();
    void screentest();
    void run();
    void enemyhit(Blow blow) override;
    void dead();

    Stage stage_ = Stage::create;
    BombHabit bombs_;
    GridLeg leg_;
    double speed_ = 0;
    double smarts_ = 0;
};

} // namespace vandrel
