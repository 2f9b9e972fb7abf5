#pragma once

#include "play/table.hpp"

namespace vandrel {

// The baked art and the shipped world, loaded once for all the tests that play at a table.
inline const play::Shared& shared() {
    static const play::Shared loaded;
    return loaded;
}

} // namespace vandrel
