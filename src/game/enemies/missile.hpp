#pragma once

#include "game/enemies/enemy.hpp"

namespace vandrel {

// `Enemy41`: flies the way that its `dir` shows until it meets a wall, the knight or one of his blows. It counts for
// nothing. Its picture is its kind, and its point the top left of a cell round it.
class Missile : public Enemy {
public:
    Missile(Node& node, Game& game);

    void tick() override;

private:
    enum class Stage { launched, flying, dying };

    void set_up();
    void run();
    void enemyhit(Blow blow) override;
    void enemycrash();
    void createboom() override;
    void dead();

    Stage stage_ = Stage::launched;
};

} // namespace vandrel
