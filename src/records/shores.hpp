#pragma once

#include <array>
#include <cstdint>

// How a cell of water meets what lies round it. The game and the world's check share it, so that what the check
// passes is what the game draws.
namespace vandrel {

inline constexpr int open_water = 400, open_deep_water = 415, last_water = 429;

// Whether a code is water, and whether it is open water with something afloat (lilies, a whirlpool, a rock).
bool is_water(int code);
bool is_afloat(int code);

// Whether the cell beside a water's cell is its bank: for water, the land; for deep water, the land and the shallows.
// 0 stands for what lies beyond the level's edge, which the water runs on into; a bridge stands on water.
bool is_bank(int water, int beside);

// What a quarter of a cell of water shows, by the cells on its two sides and at its corner: nothing but water, the
// bank above or below it, the bank beside it, the bank on both (a corner that turns within the quarter), or the bank
// at its corner only (an inner corner).
enum class Quarter : std::uint8_t { open, across, down, corner, inner };

// Top left, top right, bottom left, bottom right.
using Quarters = std::array<Quarter, 4>;

// The quarters of a cell whose banks, `bank(across, down)`, lie round it as given.
template <typename Bank>
Quarters shore_quarters(const Bank& bank) {
    Quarters quarters{};
    for (int index = 0; index < 4; ++index) {
        const int across = index % 2 ? 1 : -1, down = index < 2 ? -1 : 1;
        const bool beside = bank(across, 0), above = bank(0, down);
        quarters[index] = above && beside      ? Quarter::corner
                          : above              ? Quarter::across
                          : beside             ? Quarter::down
                          : bank(across, down) ? Quarter::inner
                                               : Quarter::open;
    }
    return quarters;
}

// The quarters that a code of water shows whole: one of the eight shores of a pond, four inner corners, a pool, or
// open water, with or without something afloat.
Quarters piece_quarters(int code);

// The picture of a set that shows a cell of water in quarters, the children so named, where no whole piece fits: a
// run one cell wide, its end, the bank at two corners, and deep water where it meets the land.
inline constexpr int quartered_piece = 15;
inline constexpr const char* quarter_names[] = {"nw", "ne", "sw", "se"};

// What the game shows for a cell of water: a number to add to the first picture of its set (and so, below 15, to its
// open code), and the pictures of its quarters where it shows them. It shows the whole piece that fits the banks
// round it, whatever piece was stored, and open water with something afloat as it is. A quarter of water shows its
// Quarter plus 1; one of deep water its edge into what lies round it plus 1, and 5 more for each step of its bank
// against the land alone.
struct ShoreLook {
    int piece = 0;
    std::array<int, 4> quarters{};
};

// `banks`: the quarters by the banks round the cell; `land`: by the land alone.
ShoreLook shore_look(int code, const Quarters& banks, const Quarters& land);

// The same, by what lies round the cell: `beside(across, down)` is its code.
template <typename Beside>
ShoreLook shore_look(int code, const Beside& beside) {
    const Quarters banks = shore_quarters([&](int across, int down) { return is_bank(code, beside(across, down)); });
    const Quarters land =
        shore_quarters([&](int across, int down) { return is_bank(open_water, beside(across, down)); });
    return shore_look(code, banks, land);
}

// Whether a cell shows less bank than the cells round it ask for, as something afloat does beside the bank: the eye
// then sees the cell's square.
bool cuts_shore(int code, const Quarters& banks);

} // namespace vandrel
