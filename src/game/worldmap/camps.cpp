/*
 * Scatters the day's monster camps over the world map, at most one per call of `setmonstercamps`,
 * which is attached to the game while placing goes on. `clear_camps` has to come first: it empties
 * the slots and notes the day's count in `savedmonstercamps`. Placing counts `orders.monstercamps`
 * down, and `abandon_camp_placing` puts the noted count back, whether the work was finished or
 * broken off.
 */
#include "game/worldmap/camps.hpp"

#include "game/shell/state/words.hpp"
#include "game/worldmap/spots.hpp"

namespace vandrel {
namespace {

constexpr int camp_slots = decltype(MapSpots::enemycamp)::size();

Node& marker(Game& game, int slot) {
    return numbered(game["megamap"], "enemy", slot);
}

// A marker within the view zone is refused, so no camp pops up in plain sight.
bool can_take_camp(Game& game, int slot) {
    return game.state.spots.enemycamp[slot] == 0 && !marker(game, slot).touches(game["viewzone"]);
}

// Tells an unlucky draw from a map with no room left.
bool any_slot_can_take_camp(Game& game) {
    for (int slot = 1; slot <= camp_slots; ++slot) {
        if (can_take_camp(game, slot)) return true;
    }
    return false;
}

// Takes the slots that stayed empty off the map, and lets the camps be entered.
void closecamps(Game& game) {
    for (int slot = 1; slot <= camp_slots; ++slot) {
        if (game.state.spots.enemycamp[slot] == 0) marker(game, slot).show("blank2");
    }
    abandon_camp_placing(game);
    game.state.map.monstercampsset = true;
}

} // namespace

void clear_camps(Game& game) {
    for (int slot = 1; slot <= camp_slots; ++slot) marker(game, slot).show("blank");
    // Boss spots are blanked too, so `place_boss` must come after this.
    for (int spot = 1; spot <= boss_spots; ++spot) numbered(game["megamap"], "bossbattle", spot).show("blank2");
    GameState& state = game.state;
    state.spots.enemycamp = {};
    state.map.monstercampsset = false;
    state.map.totalcamptypes = 15;
    state.map.savedmonstercamps = state.orders.monstercamps;
}

void place_boss(Game& game) {
    const DailyOrders& orders = game.state.orders;
    if (orders.todaysorderscomplete != OrderProgress::open || orders.chalvar2 < 1 || orders.chalvar2 > boss_spots)
        return;
    // Only a boss's order has a picture.
    Node& spot = numbered(game["megamap"], "bossbattle", orders.chalvar2);
    if (spot.has_label(to_word(orders.chaltype))) spot.show(to_word(orders.chaltype));
}

void setmonstercamps(Game& game) {
    GameState& state = game.state;
    if (state.orders.monstercamps <= 0) return closecamps(game);

    // The added 1 keeps the kind off 0, which marks an empty slot.
    const int kind = game.random.whole(state.map.totalcamptypes - 1) + 1;
    const int slot = game.random.whole(camp_slots - 1) + 1;
    // A failed draw costs nothing: the count stays, and the next call draws again. With 2 camps,
    // two placings bring the count to 0, and the call after that closes up and restores the 2.
    if (can_take_camp(game, slot)) {
        --state.orders.monstercamps;
        state.spots.enemycamp[slot] = kind;
        marker(game, slot).show("enemy")["enemy"].show(kind);
    } else if (!any_slot_can_take_camp(game)) {
        closecamps(game); // the day has more camps than the map has room for
    }
}

void abandon_camp_placing(Game& game) {
    // Once placing has ended, the noted count may be out of date and must not overwrite the
    // orders.
    if (!game.attached(setmonstercamps)) return;
    game.detach(setmonstercamps);
    game.state.orders.monstercamps = game.state.map.savedmonstercamps;
}

} // namespace vandrel
