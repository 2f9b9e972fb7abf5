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

// Plays the map's track for the hour, unless music is off or `currentmusic` names it already.
void start_map_music(Game& game);

} // namespace vandrel
