/*
 * Credits the finds that work at once instead of going into the bag: tokens, money, health and
 * power from one table, and parties, which are handed on to partyon. The same table decides what a
 * coin is worth and, beside the parties, which of these finds count as giving anything, so a
 * changed row affects all three answers.
 */
#include "game/items/instant_finds.hpp"

#include "game/items/notices.hpp"
#include "game/items/parties.hpp"
#include "game/items/rows.hpp"
#include "game/shell/game.hpp"

namespace vandrel {
namespace {

struct Gain {
    int id;
    int tokens = 0;
    int gnit = 0;
    int health = 0;
    int ostra = 0;
};

constexpr Gain gains[] = {
    {.id = 346, .tokens = 20}, {.id = 347, .gnit = 250},  {.id = 348, .gnit = 500}, {.id = 349, .gnit = 1000},
    {.id = 356, .gnit = 1},    {.id = 357, .gnit = 5},    {.id = 358, .gnit = 20},  {.id = 359, .gnit = 50},
    {.id = 360, .health = 10}, {.id = 361, .health = 50}, {.id = 362, .ostra = 10}, {.id = 363, .ostra = 50},
};

void restore(Game& game, int& meter, int& shown, int amount) {
    if (amount == 0) return;
    // `shown` is overwritten, not added to, because it is the figure of this one gain; only
    // `meter` accumulates. It has to be set before show_gains.
    shown = amount;
    show_gains(game);
    meter += amount;
}

} // namespace

bool can_hand_over(int id) {
    return is_item(id) && (!works_on_the_spot(id) || is_party(id) || row_of(gains, id));
}

int gnit_value(int id) {
    const Gain* gain = row_of(gains, id);
    return gain ? gain->gnit : 0;
}

void apply_instant_find(Game& game, int id) {
    if (is_party(id)) return partyon(game, id);
    const Gain* gain = row_of(gains, id);
    if (!gain) return;

    PlayerStats& stats = game.state.stats;
    stats.tokens += gain->tokens;
    stats.gnit += gain->gnit;
    restore(game, stats.health, game.state.powers.addedhealth, gain->health);
    restore(game, stats.ostrapoints, game.state.powers.addedostra, gain->ostra);
}

} // namespace vandrel
