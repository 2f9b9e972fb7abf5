#pragma once

#include "game/shell/game.hpp"
#include "records/look_code.hpp"

namespace vandrel {

// Turns to the knight, and says one of the town's lines whenever he stops in front.
class Villager : public GameActor {
public:
    Villager(Node& node, Game& game, LookCode look);

    void tick() override;

private:
    void face_knight();
    void speak();

    const LookCode look_;
    const std::string dialogtext_;
    bool showdialog_ = false;
};

} // namespace vandrel
