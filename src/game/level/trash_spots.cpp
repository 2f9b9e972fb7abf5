#include "game/level/trash_spots.hpp"

#include "game/items/drops.hpp"
#include "game/items/loot.hpp"
#include "game/shell/game.hpp"

#include <algorithm>

namespace vandrel {
namespace {

constexpr int chances = 3;
constexpr int tries = 5;

// Takes a free spot, if the draw falls on one. A spot that is taken passes its share on to the next.
std::optional<int> findtrashspot(Game& game) {
    TrashFlags& trash = game.state.trash;
    const double share = game.random.draw() * trash.trashspotnumber;
    for (int spot = 1; spot <= std::min(trash.trashspotnumber, trash.taken.size()); ++spot) {
        if (share < spot && !std::exchange(trash.taken[spot], true)) return spot;
    }
    return std::nullopt;
}

// Every try may use up a spot, and the trash lands on the last.
void createtrash(Game& game) {
    std::optional<int> last;
    for (int tried = 0; tried < tries; ++tried) {
        if (const auto spot = findtrashspot(game)) last = spot;
    }
    if (!last) return;
    add_drop(game, game["ground.powerups"]["trash" + std::to_string(*last)].position(), DropKind::trash);
}

} // namespace

void scatter_trash(Game& game) {
    if (game.state.trash.trashspotnumber == 0) return;
    for (int chance = 0; chance < chances; ++chance) {
        if (game.random.chance(loot_chance(game.state.drops, Loot::trash))) createtrash(game);
    }
}

} // namespace vandrel
