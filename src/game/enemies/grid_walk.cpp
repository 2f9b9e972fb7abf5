/*
 * Draws the next leg of a walk on the grid: towards the knight if the chance allows and that side
 * is open, otherwise at random among the open sides.
 */
#include "game/enemies/grid_walk.hpp"

#include "game/level/tile_table.hpp"

#include <cmath>

namespace vandrel {
namespace {

constexpr int longest_leg = 3;

// Tries just the longer axis, with a tie going to the vertical: (30, -40) gives up, or off if up
// is closed.
Direction chase(Point to_knight, OpenSides open) {
    if (std::abs(to_knight.x) > std::abs(to_knight.y)) {
        if (to_knight.x < 0) return open.left ? Direction::left : Direction::off;
        return open.right ? Direction::right : Direction::off;
    }
    if (to_knight.y < 0 && open.up) return Direction::up;
    return to_knight.y > 0 && open.down ? Direction::down : Direction::off;
}

// A closed side passes its share of the draw on to the next.
Direction walknormal(double turn, OpenSides open) {
    if (turn < 0.25 && open.up) return Direction::up;
    if (turn < 0.5 && open.down) return Direction::down;
    if (turn < 0.75 && open.left) return Direction::left;
    // A draw of 0.9 with the right closed gives off, even if other sides are open.
    return open.right ? Direction::right : Direction::off;
}

} // namespace

void GridLeg::areascan(Random& random, double smarts, Point to_knight, OpenSides open, bool persistent) {
    const bool gethim = random.chance(smarts);
    const double turn = random.draw();

    Direction next = gethim ? chase(to_knight, open) : Direction::off;
    if (next == Direction::off) next = walknormal(turn, open);
    // Without this test the loop would never end for a persistent wanderer shut in on all sides.
    const bool any_open = open.up || open.down || open.left || open.right;
    while (next == Direction::off && persistent && any_open) next = walknormal(random.draw(), open);

    if (next != Direction::off) moving = next;
    movedistance = cell_size * random.whole(longest_leg);
}

} // namespace vandrel
