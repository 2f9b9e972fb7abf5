#pragma once

namespace vandrel {

// The side of a level's square cell, in the level's points. The game builds by it and the world check measures by it.
inline constexpr int cell_size = 64;

} // namespace vandrel
