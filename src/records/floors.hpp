#pragma once

// What lies under a cell whose object hides itself. The game and the world's check share it, so that what the check
// passes is what the game draws.
namespace vandrel {

// The floors that run from cell to cell: paths, the carpet, boards and tiles.
bool is_floor(int code);

// Whether a code's object shows nothing for a while or for good: a marker that is never seen, or a pad that has gone
// on the days that give it no part.
bool hides_itself(int code);

// The floor that the game lays under a hidden object: the one that lies on two of its four sides or more, that which
// runs on through it from side to side first. `torn` where another floor lies on two of its sides as well, which the
// game cannot lay too; 0 for no floor.
struct FloorBeneath {
    int floor = 0;
    bool torn = false;
};

// `beside(across, down)` is the code of the cell beside it, 0 beyond the level.
template <typename Beside>
FloorBeneath floor_beneath(int code, const Beside& beside) {
    if (!hides_itself(code)) return {};
    const int up = beside(0, -1), left = beside(-1, 0), down = beside(0, 1), right = beside(1, 0);
    const int sides[] = {up, left, down, right};
    const auto runs_through = [&](int floor) {
        return (left == floor && right == floor) || (up == floor && down == floor);
    };
    FloorBeneath found;
    for (const int floor : sides) {
        int count = 0;
        for (const int other : sides) count += other == floor;
        if (!is_floor(floor) || count < 2 || floor == found.floor) continue;
        // Four sides hold two such floors at most.
        found.torn = found.floor != 0;
        if (found.floor == 0 || (runs_through(floor) && !runs_through(found.floor))) found.floor = floor;
    }
    return found;
}

} // namespace vandrel
