/*
 * Builds the table of walkers at compile time and answers look-ups by number. `row` fills in the
 * plain numbers of a type, and the chained words of `Row` then change single traits, while
 * whatever is not mentioned keeps the default of `WalkerType`. `walker_type` hands out a copy of
 * an entry, or a bare type for a number that has none. `ghost_of` takes such a type and derives
 * the ghost from it without consulting the table.
 */
#include "game/enemies/walker_types.hpp"

namespace vandrel {
namespace {

// A row of the table, with a word for each trait.
struct Row : WalkerType {
    // Changes the row in place and returns a copy, so the last call of a chain yields what the
    // table stores. Type 7 gets `firestyle` 1 here, and the `inflicts` after it adds `burning` and
    // leaves the shot alone. Without a third argument the style is 0, as for type 3.
    constexpr Row shoots(WalkerShot what, Roll timer, int style = 0) {
        shot = what, shoottimer = timer, firestyle = style;
        return *this;
    }
    constexpr Row inflicts(Status status) { return touch = status, *this; }
    constexpr Row of(WalkerElement what) { return element = what, *this; }
    constexpr Row ends(WalkerEnd how) { return end = how, *this; }
    constexpr Row flips(double chance) { return flipprob = chance, *this; }
    constexpr Row hates_rain() { return doused = true, *this; }
    constexpr Row runs() { return funguy = true, *this; }
    constexpr Row rooted() { return slides = false, *this; }
};

constexpr Row row(int number, int seconds, int score, int power, double speed, double smarts, int blood, int drops,
                  int tier, Roll health) {
    WalkerType type;
    type.number = number;
    type.bonus_seconds = seconds;
    type.basescore = score;
    type.power = power;
    type.speed = speed;
    type.smarts = smarts;
    type.bloodtype = blood;
    type.maxdrops = drops;
    // The cast is unchecked, so the tier column has to hold the numeric value of a `DropKind`.
    type.droptype = static_cast<DropKind>(tier);
    type.health = health;
    // `Row` adds no fields, so the finished base is the whole row. Keep it so: `walker_type`
    // returns the base alone, and a field added to `Row` would be lost there.
    return {type};
}

constexpr Roll steady{100};
constexpr Roll varied{100, 25};
constexpr auto fireball = WalkerShot::fireball;
constexpr auto fire = WalkerElement::fire;
constexpr auto plain = WalkerEnd::plain;

// clang-format off
constexpr Row rows[] = {
    // type, bonus seconds, score, power, speed, smarts, blood, drops, tier, health
    row( 1, 15,  400,  2, 4, 0.3, 2, 1, 1, { 2,  2}),
    row( 2, 15,  500,  3, 8, 0.4, 2, 1, 1, { 2,  3}).hates_rain().of(fire).shoots(WalkerShot::fire_patch, varied),
    row( 3, 15,  700,  6, 4, 0.4, 2, 1, 1, { 4,  3}).shoots(WalkerShot::shock, varied),
    row( 4, 15, 1000, 10, 2, 0.7, 1, 2, 1, {20,  5}).inflicts(Status::blind),
    row( 5, 20,  600,  5, 3, 0.6, 1, 1, 1, { 3,  2}),
    row( 6, 20, 1200,  7, 3, 0.7, 1, 2, 2, {20, 10}),
    row( 7, 20,  700,  7, 4, 0.5, 1, 1, 1, { 5,  3}).hates_rain().of(fire).shoots(fireball, varied, 1)
                                                    .inflicts(Status::burning),
    row( 8, 20,  500,  7, 3, 0.5, 1, 1, 1, { 1,  0}).inflicts(Status::poisoned).ends(WalkerEnd::splits),
    row( 9, 20,  100, 15, 2, 0.1, 1, 1, 1, { 1,  0}).ends(WalkerEnd::blasts).flips(0.4),
    row(10, 15,  200,  2, 6, 0.4, 1, 1, 1, { 1,  0}),
    row(11, 10,  200,  2, 6, 0.4, 1, 1, 1, { 1,  0}),
    row(14, 15,  500,  2, 4, 0.5, 2, 1, 1, {15,  3}).of(WalkerElement::ice).shoots(WalkerShot::ice_patch, varied)
                                                    .inflicts(Status::frozen),
    row(15, 20, 1000,  7, 5, 0.7, 1, 2, 3, {12,  5}).ends(plain).runs(),
    row(16, 20, 1000,  8, 4, 0.7, 1, 2, 2, { 8,  5}).ends(plain).runs().shoots(fireball, steady, 2),
    row(17, 20, 1500, 10, 3, 0.7, 1, 3, 3, {20,  5}).ends(plain).runs(),
    row(18,  0,    0,  0, 2, 0.0, 1, 0, 1, { 0,  0}).ends(plain),
    row(19,  0,    0,  0, 2, 0.0, 1, 0, 1, { 0,  0}).ends(plain),
    row(20, 15, 1500, 10, 2, 0.5, 1, 2, 1, {20,  4}),
    row(21, 15, 2500, 15, 3, 0.4, 1, 2, 1, {30,  4}),
    row(22, 10,  750,  8, 2, 0.6, 2, 2, 1, {12, 12}).shoots(fireball, steady, 5),
    row(23, 10, 1250,  8, 2, 0.7, 2, 2, 1, {20, 12}).hates_rain().shoots(fireball, steady, 1),
    row(25, 15,  500,  5, 3, 0.4, 2, 1, 1, { 8,  4}).ends(plain),
    row(26, 15, 1000,  8, 3, 0.4, 2, 1, 1, {15,  4}).ends(plain).shoots(WalkerShot::web, steady)
                                                    .inflicts(Status::blind),
    row(27, 15, 1000,  5, 3, 0.4, 2, 1, 1, {15,  4}).ends(plain).hates_rain().of(fire).shoots(fireball, steady, 1),
    row(30, 15,  500, 10, 2, 0.7, 0, 1, 1, { 5,  4}).rooted().ends(WalkerEnd::crumbles),
    row(31, 15, 1000, 15, 3, 0.8, 0, 2, 1, {15,  4}).rooted().ends(WalkerEnd::revives),
    row(35, 25, 1000, 10, 1, 0.8, 2, 2, 1, {65,  4}).rooted(),
    row(36, 15,  800, 20, 2, 0.9, 2, 1, 1, {25,  4}).rooted().inflicts(Status::poisoned),
    row(37, 15,  500, 10, 5, 0.9, 2, 1, 1, { 5,  4}).rooted().hates_rain().inflicts(Status::burning),
};
// clang-format on

} // namespace

// Searches from the top, so if two rows shared a number the first would win.
WalkerType walker_type(int number) {
    for (const WalkerType& type : rows) {
        if (type.number == number) return type;
    }
    // Reached for a number in a gap of the table: 12 gives a type numbered 12 with power 0, speed
    // 2 and the other defaults.
    WalkerType gloom;
    gloom.number = number;
    return gloom;
}

// Starts from a default type, so what is not copied falls back: number and score are 0, speed is
// 2, and touch and element are `none`.
WalkerType ghost_of(const WalkerType& living) {
    WalkerType ghost;
    ghost.power = 1;
    ghost.smarts = living.smarts;
    ghost.bloodtype = living.bloodtype;
    ghost.maxdrops = living.maxdrops;
    ghost.droptype = living.droptype;
    // Type 3 shoots `shock`, so its ghost shoots fireballs; type 1 shoots nothing, and neither
    // does its ghost.
    ghost.shot = living.shot == WalkerShot::none ? WalkerShot::none : WalkerShot::fireball;
    ghost.firestyle = living.firestyle;
    // Has to be set, because the default is `flung`.
    ghost.end = WalkerEnd::plain;
    return ghost;
}

} // namespace vandrel
