#pragma once

#include "game/shell/game.hpp"

// Requests for what belongs to a level's surroundings: its stores, its area and its house lots.

namespace vandrel {

// Asks for the data of the store `storenumber`; missing runs instead when the server has no such store.
// Gives the request's number, by which a retry can cancel it.
int loadstore(Game& game, Web::ReplyHandler runstoreloader, Web::MissingHandler missing);

// Creates the area `areaname` on the server. Nothing waits for the answer.
void editorcreateareanow(Game& game);

// Tells the server that the account has bought a house lot. Nothing waits for the answer.
void createhousedata(Game& game);

} // namespace vandrel
