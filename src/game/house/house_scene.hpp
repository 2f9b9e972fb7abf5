#pragma once

#include "game/shell/scene.hpp"

namespace vandrel {

// The knight's house: his weapon on the wall, a bed for naps, and the chest with its pages.
class HouseScene : public Scene {
public:
    explicit HouseScene(Game& game);

private:
    void come_in();
    void show_room();
    void show_previews();
    void show_open_page();
    void move_stack(int place);
    void redraw();
    void go_on_click(std::string_view button, std::string_view label);
};

} // namespace vandrel
