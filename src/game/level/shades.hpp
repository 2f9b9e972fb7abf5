#pragma once

namespace vandrel {

class Game;

// Works out the level's light and weather and, off the map, shows them.
void setshades(Game& game);

// Gives an outdoor level its day, night or lit night look. It sets `shadetime` but leaves `shade2` as it is.
void dayornightswap(Game& game);

// Shows `shade2` as `shadetime` and `shadecolor` have it.
void show_darkness(Game& game);

// Shows the day's rain or fog on `shade`, as the map and the river do.
void show_weather(Game& game);

} // namespace vandrel
