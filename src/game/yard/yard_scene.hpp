#pragma once

#include "game/shell/scene.hpp"

namespace vandrel {

// The yard builder, entered from a yard and left back to it.
class YardScene : public Scene {
public:
    explicit YardScene(Game& game);

private:
    void set_up();
    void wire_buttons();
    void zoom(double step);
    void saveyardnow();
    void exityardnow();

    bool leaving_ = false;
};

} // namespace vandrel
