#pragma once

#include "game/shell/scene.hpp"

namespace vandrel {

// The knight falls. A guest's game is over; an account goes on from its last save; the alien ship throws him out alive.
class DeathScene : public Scene {
public:
    explicit DeathScene(Game& game);

private:
    void stagger();
    void survive_the_ship();
    void end_the_game();
    void offer_reload();
    void reloadgame();
};

} // namespace vandrel
