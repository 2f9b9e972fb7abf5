/*
 * Turns a burst into single pieces, drawing a random scale and starting offset for each and
 * handing them one by one to throw_blood.
 */
#include "game/objects/debris.hpp"

#include "game/play/effects.hpp"

namespace vandrel {

void throw_debris(Game& game, Node& layer, const Burst& burst) {
    // A spread of 5 draws 0 to 10 and takes off 5, giving -5 to 5.
    const auto scatter = [&](int spread) { return static_cast<double>(game.random.whole(2 * spread) - spread); };
    for (int piece = 0; piece < burst.count; ++piece) {
        const double scale = 1 + game.random.draw();
        const Point offset{scatter(burst.spread_x), scatter(burst.spread_y)};
        // The last field tells whether the piece starts left of the middle.
        throw_blood(game, layer, {static_cast<int>(burst.kind), burst.middle + offset, scale, offset.x < 0});
    }
}

} // namespace vandrel
