#pragma once

#include "play/table.hpp"

namespace vandrel::play {

// The art and the world, loaded once for all the benchmarks.
inline const Shared& shared() {
    static const Shared loaded;
    return loaded;
}

} // namespace vandrel::play
