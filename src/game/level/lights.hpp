#pragma once

namespace vandrel {

class Game;

// The world's lights (`lights`) lift the night's dark round the knight (`shade2`), so that the lava burns beyond his
// clear middle: they show while the dark does, and the ground's own lights show at every hour. A blinded knight sees
// none of the lights.
void show_lights(Game& game);

} // namespace vandrel
