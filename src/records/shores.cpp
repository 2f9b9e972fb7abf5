#include "records/shores.hpp"

namespace vandrel {
namespace {

// The open code of a water's set.
int open_of(int code) {
    return code >= open_deep_water ? open_deep_water : open_water;
}

// The whole piece that shows these quarters, or quartered_piece.
int whole_piece(int code, const Quarters& banks) {
    const int open = open_of(code);
    if (is_afloat(code)) return code - open;
    // Deep water has no pool: its fourteenth piece is a whirlpool.
    for (int piece = 0; piece <= (open == open_water ? 13 : 12); ++piece) {
        if (piece_quarters(open + piece) == banks) return piece;
    }
    return quartered_piece;
}

} // namespace

bool is_bank(int water, int beside) {
    const bool bridge = beside >= 381 && beside <= 384;
    return beside != 0 && !bridge && (beside < open_of(water) || beside > last_water);
}

bool is_water(int code) {
    return code >= open_water && code <= last_water;
}

bool is_afloat(int code) {
    return code == open_water + 14 || code == open_deep_water + 13 || code == open_deep_water + 14;
}

Quarters piece_quarters(int code) {
    using enum Quarter;
    // The corners of a pond turn across the whole cell; they run into the sides of the quarters beside them.
    static constexpr Quarters pieces[] = {
        {open, open, open, open},     {corner, across, down, open},     {across, across, open, open},
        {across, corner, open, down}, {down, open, down, open},         {open, down, open, down},
        {down, open, corner, across}, {open, open, across, across},     {open, down, across, corner},
        {inner, open, open, open},    {open, inner, open, open},        {open, open, inner, open},
        {open, open, open, inner},    {corner, corner, corner, corner},
    };
    return is_water(code) && !is_afloat(code) ? pieces[code - open_of(code)] : pieces[0];
}

ShoreLook shore_look(int code, const Quarters& banks, const Quarters& land) {
    const bool meets_land = code >= open_deep_water && !is_afloat(code) && land != Quarters{};
    ShoreLook look{.piece = meets_land ? quartered_piece : whole_piece(code, banks)};
    for (std::size_t quarter = 0; quarter < banks.size(); ++quarter) {
        const int step = meets_land ? 5 * static_cast<int>(land[quarter]) : 0;
        look.quarters[quarter] = 1 + static_cast<int>(banks[quarter]) + step;
    }
    return look;
}

bool cuts_shore(int code, const Quarters& banks) {
    const int piece = whole_piece(code, banks);
    return is_water(code) && piece != quartered_piece && piece_quarters(open_of(code) + piece) != banks;
}

} // namespace vandrel
