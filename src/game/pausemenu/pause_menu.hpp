#pragma once

#include "game/shell/game.hpp"

namespace vandrel {

// The menu that the pause slide brings into view: a status panel and nine pages. It is made afresh at each opening.
class PauseMenu : public GameActor {
public:
    using GameActor::GameActor;

    void tick() override;
    void entered(int picture) override;

private:
    void set_up();
    void turn(int step);
    void menumove(int page);
    void open_community(std::string book);

    bool resuming_ = false;
};

// Redraws the status panel, cutting health and power to their maxima.
void updatestats(GameState& state, Node& panel);

void wire_pause_menu(Game& game);

} // namespace vandrel
