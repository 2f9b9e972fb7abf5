#pragma once

#include "records/one_based.hpp"

#include <array>

namespace vandrel {

// A plot's square, and the cells that keep its way in clear. Cells count from 1, row by row.
struct YardPlot {
    int side = 0;
    int doorway = 0;
    int exit_tile = 0;
    int test_spot = 0;
    std::array<int, 2> gateposts{};

    bool reserves(int cell) const {
        return cell == doorway || cell == test_spot || cell == gateposts[0] || cell == gateposts[1];
    }
};

// The plot of a `housespot`; one without cells for any number but 1 to 4.
inline YardPlot yard_plot(int housespot) {
    constexpr OneBased<YardPlot, 4> plots{{{
        {.side = 21, .doorway = 358, .exit_tile = 342, .test_spot = 360, .gateposts = {337, 379}},
        {.side = 25, .doorway = 351, .exit_tile = 342, .test_spot = 353, .gateposts = {326, 376}},
        {.side = 29, .doorway = 609, .exit_tile = 344, .test_spot = 607, .gateposts = {580, 638}},
        {.side = 29, .doorway = 827, .exit_tile = 343, .test_spot = 769, .gateposts = {826, 828}},
    }}};
    return plots.has(housespot) ? plots[housespot] : YardPlot{};
}

} // namespace vandrel
