/*
 * Starts parties and tells which food drops turn into while one runs. Each party has its own
 * timer, which partyon sets and party_food tests, while the icon and `partytime` are shared and
 * follow the party started last.
 */
#include "game/items/parties.hpp"

#include "game/items/ladder.hpp"
#include "game/items/rows.hpp"
#include "game/shell/game.hpp"

namespace vandrel {
namespace {

constexpr int party_ticks = 30 * 30;
constexpr int any_ice_cream = 116;
constexpr double ice_cream_cuts[] = {0.25, 0.50, 0.75, 0.90};

struct Party {
    int id;
    int PowerTimers::*timer;
    int food;
};

// Of two parties at once, the one higher up is served.
constexpr Party parties[party_count] = {
    {374, &PowerTimers::partyburger, 111},
    {369, &PowerTimers::partytaco, 114},
    {368, &PowerTimers::partypizza, 110},
    {376, &PowerTimers::partymargarita, 126},
    {372, &PowerTimers::partyicecream, any_ice_cream},
    {371, &PowerTimers::partypancakes, 122},
    {370, &PowerTimers::partywaffles, 123},
    {375, &PowerTimers::partynachos, 129},
    {373, &PowerTimers::partybeer, 115},
};

} // namespace

void partyon(Game& game, int id) {
    PowerTimers& powers = game.state.powers;
    game.play(Sound::partyfx);
    powers.partyicon = id;
    powers.partytime = party_ticks;
    // The id must be a party's, since the row is used untested; apply_instant_find checks is_party
    // first. Starting a running party again resets its timer to 900 ticks and adds nothing.
    powers.*row_of(parties, id)->timer = party_ticks;
}

std::optional<int> party_food(Game& game) {
    for (const Party& party : parties) {
        if (game.state.powers.*party.timer <= 0) continue;
        // The marker doubles as the first ice cream's id: a draw of .6 gives rung 2, so food 118.
        return party.food == any_ice_cream ? any_ice_cream + rung(ice_cream_cuts, game.random.draw()) : party.food;
    }
    return std::nullopt;
}

} // namespace vandrel
