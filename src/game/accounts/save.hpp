#pragma once

namespace vandrel {

class Game;

// Sends an account's progress to the server, after any saves that are still on their way. Play goes on at once, and
// the player is told if it fails. A guest is never saved.
void saveuserdata(Game& game);

// Tells the player that a save has failed, and takes back the saved notice, which was shown on sending.
void report_failed_save(Game& game);

} // namespace vandrel
