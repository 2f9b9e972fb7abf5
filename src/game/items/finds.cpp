#include "game/items/finds.hpp"

#include "game/items/bag.hpp"
#include "game/items/food.hpp"
#include "game/items/item_table.hpp"
#include "game/items/notices.hpp"
#include "game/items/popups.hpp"
#include "game/shell/game.hpp"

namespace vandrel {
namespace {

Pickup take_or_eat(Game& game, int id) {
    if (take_find(game, id)) return Pickup::taken;
    if (!is_food(id) || !may_eat(game.state)) return Pickup::left;
    game.play(Sound::gothealth);
    eat(game.state, id);
    show_gains(game);
    return Pickup::eaten;
}

} // namespace

bool take_find(Game& game, int id) {
    // A token is credited when it is announced; in the bag it would count a second time.
    if (id != item::token && inventorytest(game, id) == OkToAdd::full) return false;
    game.state.exchange.oktoadd = OkToAdd::none;
    popupscanner(game, id);
    return true;
}

Pickup pick_up(Game& game, int id) {
    const Pickup result = take_or_eat(game, id);
    okaytoadd(game.state, id);
    return result;
}

} // namespace vandrel
