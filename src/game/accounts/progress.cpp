/*
 * Turns the game state into the stored progress record and back. One list of pairs sets each state
 * field beside its number in the record and serves both directions, with the function passed in
 * deciding which side is written. The record holds doubles, so loading rounds them into the
 * field's own type and saving casts them out. A text is read in full before the state is touched,
 * so one that can't be read leaves it as it was.
 */
#include "game/accounts/progress.hpp"

#include "game/accounts/start_values.hpp"
#include "records/number.hpp"
#include "records/user_data_string.hpp"

#include <cmath>
#include <type_traits>

namespace vandrel {
namespace {

// Pairs the single numbers of the state with their places in the record.
void pair_stats(auto& state, auto& record, auto pair) {
    // A field paired here is both saved and loaded. One that is left out is neither, and keeps
    // through a load whatever the state held before.
    pair(state.stats.maxhealth, record.maxhealth);
    pair(state.stats.health, record.health);
    pair(state.stats.maxostrapoints, record.maxostrapoints);
    pair(state.stats.ostrapoints, record.ostrapoints);
    pair(state.stats.stamina, record.stamina);
    pair(state.stats.playerlevel, record.playerlevel);
    pair(state.stats.gnit, record.gnit);
    pair(state.stats.tokens, record.tokens);
    pair(state.stats.badges, record.badges);
    pair(state.stats.duckstraded, record.duckstraded);
    pair(state.stats.kills, record.kills);
    pair(state.stats.bosses, record.bosses);
    pair(state.stats.eattacos, record.eattacos);
    pair(state.stats.eatwaffles, record.eatwaffles);
    pair(state.stats.eatbeer, record.eatbeer);
    pair(state.stats.eatburgers, record.eatburgers);
    pair(state.stats.eatpops, record.eatpops);

    pair(state.map.currentmap, record.currentmap);
    pair(state.map.mapx, record.mapx);
    pair(state.map.mapy, record.mapy);
    pair(state.clock.theyear, record.theyear);

    pair(state.orders.savedorders, record.savedorders);
    pair(state.orders.todaysorderscomplete, record.todaysorderscomplete);
    pair(state.orders.monstercamps, record.monstercamps);
    pair(state.orders.monstercampskilled, record.monstercampskilled);
    pair(state.orders.chalsubcode, record.chalsubcode);
    pair(state.orders.chalbonus, record.chalbonus);

    pair(state.platform.musiconoff, record.musiconoff);
    pair(state.platform.voiceonoff, record.voiceonoff);
    pair(state.platform.graphiclevel, record.graphiclevel);
    pair(state.platform.adsturnedoff, record.adsturnedoff);
    pair(state.platform.androidbuttons, record.androidbuttons);
}

// Pairs the numbered families likewise.
void pair_families(auto& state, auto& record, auto pair) {
    // Members are numbered from 1 and the record's size sets the count, so a family in the state
    // must have at least as many members as its counterpart in the record.
    const auto family = [&](auto& members, auto& numbers) {
        for (int n = 1; n <= numbers.size(); ++n) pair(members[n], numbers[n]);
    };
    // A slot is one thing in the state but two lists in the record: the third bag slot is itemn[3]
    // with itema[3], so both must be walked with the same number.
    const auto slots = [&](auto& members, auto& ids, auto& amounts) {
        for (int n = 1; n <= ids.size(); ++n) {
            pair(members[n].id, ids[n]);
            pair(members[n].amount, amounts[n]);
        }
    };
    slots(state.equip, record.equip, record.equipam);
    slots(state.bag, record.itemn, record.itema);
    slots(state.storage, record.storeditemn, record.storeditema);
    family(state.equip.special, record.special);
    family(state.orders.starman, record.starman);
    family(state.stats.house, record.house);
    family(state.stats.quarry, record.quarry);
    family(state.editor.build, record.build);
    family(state.finds.map, record.map);
    family(state.finds.duck, record.duck);
    family(state.finds.t, record.t);
    family(state.finds.heart, record.heart);
    family(state.finds.ostra, record.ostra);
}

// The parameters are auto& so that the same body takes a const state when saving and a writable
// one when loading.
void pair_all(auto& state, auto& record, auto pair) {
    pair_stats(state, record, pair);
    pair_families(state, record, pair);
}

template <typename Field>
Field from_stored(double number) {
    // Numbers pass through a whole number on their way in, so a mapx of 385.1 comes back as 385.
    const int whole = round_to_int(number);
    if constexpr (std::is_same_v<Field, OrderProgress>) {
        // A number from the record may fit no known progress, so -1, for example, becomes open.
        // The check takes lost as the highest value; a progress numbered above it would load as
        // open as well.
        const bool known = whole >= 0 && whole <= static_cast<int>(OrderProgress::lost);
        return known ? static_cast<OrderProgress>(whole) : OrderProgress::open;
    } else {
        return static_cast<Field>(whole);
    }
}

} // namespace

bool parseuserdata(GameState& state, std::string_view text, Random& random) {
    auto record = read_user_data(text, [&random] { return random.draw(); });
    if (!record) return false;

    // A player from before the spacing screen is not asked for a spacing.
    if (std::isnan(record->androidbuttons)) record->androidbuttons = 1;
    // NaN marks a number the record did not give. It has to be replaced before the pairing below,
    // which rounds to whole numbers and has no use for NaN.
    if (std::isnan(record->stamina)) record->stamina = full_stamina;
    pair_all(state, *record, []<typename Field>(Field& field, double number) { field = from_stored<Field>(number); });
    // The weapon number is not in the record but follows from the weapon slot, so it can be set
    // only after the slots are loaded.
    state.stats.weaponnumber = state.equip[weapon_slot].id;
    return true;
}

std::string compressuserdata(const GameState& state) {
    UserDataString record;
    // The cast takes enums the same way as numbers: an OrderProgress goes out as its underlying
    // value, which is what from_stored expects back.
    pair_all(state, record, [](auto field, double& number) { number = static_cast<double>(field); });
    return write_user_data(record);
}

std::string new_progress() {
    // Starting from a state of its own keeps the running game out of the record. The result is in
    // the stored format, so a login can hand it to parseuserdata like any saved record.
    GameState state;
    start_new_game(state);
    return compressuserdata(state);
}

} // namespace vandrel
