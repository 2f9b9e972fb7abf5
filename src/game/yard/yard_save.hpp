#pragma once

namespace vandrel {

class BuilderGrid;
class Game;

// Sends the builder's cells and theme to the server as the plot's yard, after any saves that are still on their way.
void yardsavelevelnow(Game& game, const BuilderGrid& grid);

} // namespace vandrel
