#pragma once

#include <functional>

// The account requests. Each sends `usertest` and `passtest`, and belongs to the scene that asks.

namespace vandrel {

class Game;

// Told how a request ended. No reply, or one that makes no sense, is a refusal.
using AccountVerdict = std::function<void(bool accepted)>;

// Logs in, loads the account's progress and remembers the login. A dead knight comes back as he was last saved.
void logintest(Game& game, AccountVerdict then);

// Proves the password without loading anything.
void loadonlyname(Game& game, AccountVerdict then);

// Registers a new account, with `email`.
void createtest(Game& game, AccountVerdict then);

// Clears the yards of the account that is starting afresh.
void createtowndata(Game& game);

} // namespace vandrel
