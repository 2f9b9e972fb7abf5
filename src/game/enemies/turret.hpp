#pragma once

#include "game/enemies/enemy.hpp"

namespace vandrel {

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
