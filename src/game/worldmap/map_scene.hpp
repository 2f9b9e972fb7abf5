#pragma once

#include "game/shell/game.hpp"

namespace vandrel {

// Asks the server for the day, lays the world map out and starts its loops.
class MapScene : public Scene {
public:
    explicit MapScene(Game& game);

private:
    void clear_spots();
    void request_day();
    void set_up();
};

} // namespace vandrel
