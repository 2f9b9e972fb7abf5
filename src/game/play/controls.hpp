#pragma once

namespace vandrel {

class Game;

// A level's controls, by keys or by touch, and the flight of the knight's shots.
void addallcontrols(Game& game);
void removeallcontrols(Game& game);

} // namespace vandrel
