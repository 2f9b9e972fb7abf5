#pragma once

namespace vandrel {

class Game;

// Reads the device's remembered login into `sharemade`, `saveduser` and `password`.
void loadshared(Game& game);

// Remembers the login that the server has just accepted. The password goes only into the key ring, and without one
// nothing is remembered.
void saveshared(Game& game);

// Makes the device forget its login.
void logout(Game& game);

} // namespace vandrel
