#pragma once

namespace vandrel {

class Game;

// Sends an account's progress to the server, after any saves that are still on their way. Play goes on at once, and
// the player is told if it fails. A guest is never saved.
void saveuserdata(Game& game);

} // namespace vandrel
