#pragma once

namespace vandrel {

class Game;

// The ride's only control: left and right, by the keys or the touch disc.
void addallcontrols_bucket(Game& game);
void removeallcontrols_bucket(Game& game);

} // namespace vandrel
