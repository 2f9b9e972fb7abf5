#pragma once

namespace vandrel {

class Game;

// Asks for the town's villagers, places them and lets the level start. Without a good reply it starts empty.
void loadalltowndata(Game& game);

} // namespace vandrel
