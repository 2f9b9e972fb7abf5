#pragma once

namespace vandrel {

class Game;

// The world's lights lie over the dark round the knight (`lights`, over `shade2` and the weather under it), so that the
// lava burns beyond his clear middle. Each tick this cuts from every piece of the melt the boxes of what the ground
// draws above it, or the knight, or the foreground, so that all of them stay whole above the glow: there the melt
// shows from the ground under the dark, dimmed as they are, and the rest of the piece burns on. A blinded knight sees
// none of the lights.
void cover_lights(Game& game);

} // namespace vandrel
