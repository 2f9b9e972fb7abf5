#pragma once

#include "game/enemies/enemy.hpp"

namespace vandrel {

// What makes one kind of turret differ from another.
struct TurretKind {
    Roll health;
    int firefreq;
    int bloodtype;
    int basescore;
    int maxdrops;
    // The chance that a missile is of the fast kind. Only launchers have one.
    double fast_missiles = 0;

    constexpr bool launcher() const { return fast_missiles > 0; }
};

// By its picture; none for a picture that is no kind.
const TurretKind* turret_kind(int kind);

// `Enemy31`: part of the walls while it lives. It lobs bombs, or launches missiles along its row and column. Its
// picture is its kind, and its point the top left of its cell.
class Turret : public Monster {
public:
    using Monster::Monster;

    void tick() override;

private:
    enum class Stage { create, set_up, idle, active, dying };

    void set_up();
    void screentest();
    void run();
    void run_mouth();
    void run_launcher();
    void firemissile(int kind);
    void enemyhit(Blow blow) override;
    void createboom() override;
    void dead();
    // Particles and a spark.
    void splatter(int count);

    Stage stage_ = Stage::create;
    ShootTimer shoottimer_;
    int mouthtimer_ = 0;
};

} // namespace vandrel
