#pragma once

#include "engine/node.hpp"

namespace vandrel {

class Game;

// Where a drop comes from. An enemy's tier, 1 to 3, converts to its kind.
enum class DropKind { tier1 = 1, tier2, tier3, small_block, small_jar, big_jar, quarry, trash };

// Leaves a drop on the ground, by the top left of its 64 points. On its first tick it finds out whether it holds
// anything; an empty one is never seen.
Node& add_drop(Game& game, Point at, DropKind kind);

// Decides what a drop holds, 0 for nothing, and lets the luck of the next one follow from that.
int roll_drop(Game& game, DropKind kind);

// What a jar bursts into.
DropKind jar_contents(int jar);

} // namespace vandrel
