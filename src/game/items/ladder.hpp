#pragma once

#include <algorithm>
#include <span>

namespace vandrel {

// Where a draw lands among rising cut points, counted from 0: at the first that lies above it, or after them all.
inline int rung(std::span<const double> cuts, double draw) {
    return static_cast<int>(std::upper_bound(cuts.begin(), cuts.end(), draw) - cuts.begin());
}

} // namespace vandrel
