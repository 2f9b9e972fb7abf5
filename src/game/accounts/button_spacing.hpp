#pragma once

#include "game/shell/scene.hpp"

namespace vandrel {

// The scene "ANDROID": the player of a touch screen moves the side controls to suit his thumbs.
class ButtonSpacing : public Scene {
public:
    explicit ButtonSpacing(Game& game);

private:
    void set_up();
    void widen(int points);
    void finish();
};

// Goes to the scene that `startingmenu` names.
void begin_adventure(Game& game);

} // namespace vandrel
