/*
 * Fades a beacon's light by a tenth a tick, and picks the monsters' layout once, when the actor is
 * made.
 */
#include "game/worldmap/markers.hpp"

#include <algorithm>

namespace vandrel {

void BlueSpot::tick() {
    constexpr double fade = 0.1;
    node.alpha = std::clamp(node.alpha + (node.touches(game["viewzone"]) ? fade : -fade), 0.0, 1.0);
    const EnteringArea way = state.play.enteringarea;
    if (way == EnteringArea::chosen || way == EnteringArea::forced) sleep();
}

EnemyZones::EnemyZones(Node& node, Game& game) : GameActor(node, game) {
    node.show(game.random.whole(2) + 1);
}

} // namespace vandrel
