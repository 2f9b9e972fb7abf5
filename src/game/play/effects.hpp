#pragma once

#include "game/shell/game.hpp"

// The short-lived clips of a fight. Each runs and retires by itself.
//
// These need only be added to a world layer, as in `game["fore"].add("Explosion2", at)`:
//   Explosion      hurts the knight        Explosion2    hurts enemies
//   Explosion3     only shows              Explosion4    hurts both
//   ElectroShock   FireDropped             FireWheel (at a cell's corner, on picture 1 to 3)

namespace vandrel {

// A particle that is thrown up and falls back.
struct BloodBit {
    // 1 blood, 2 goo, 3 twig, 4 leaf, 5 water, 6 plank, 7 dust, 8 pot, 9 rock, 10 violet, 11 ice, 12 ember, 13 metal,
    // 14 ore.
    int kind = 1;
    Point at;
    double scale = 1;
    bool leftward = false;
    // It falls for a fifth of this many ticks longer.
    int extraheight = 1;
};

Node& throw_blood(Game& game, Node& layer, const BloodBit& bit);

// The flash where a blow lands, at twice its size.
Node& add_hit_spark(Node& layer, Point at);

// An enemy's shot on `ground.enemies`. Style 3 is a web, which also slows.
void shoot_fireball(Game& game, Point at, int style, Direction direction);

// Lobs a bomb, of style 1 to 3, that bursts where the knight stands now.
void lob_bomb(Node& layer, Point at, int style);

void wire_blasts(Game& game);
void wire_hazards(Game& game);

} // namespace vandrel
