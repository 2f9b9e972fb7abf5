#pragma once

namespace vandrel {

class Game;

// Sends an account's progress to the server, after any saves that are still on their way. Play goes on at once, and
// the player is told if it fails. A guest is never saved.
void saveuserdata(Game& game);

// Shows the saved notice, unless a guest is playing. For screens that save while the game is paused.
void gamesavedtext(Game& game);

} // namespace vandrel
