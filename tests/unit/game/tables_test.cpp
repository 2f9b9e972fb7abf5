/*
 * Each test here holds one table of docs/tables.md against the game's own numbers. `written` reads
 * the rows under a heading, and `hold` walks a range of numbers, asks a callback for the row that
 * play gives, and compares the two cell by cell in both directions. The callbacks build their rows
 * with `put` and `mark`, which leave out zeros, false flags and empty lists, so a blank cell
 * stands for all of these. Weapons, armour, shots and missiles are tried out in the running game
 * of the `Tables` fixture, food on bare game states, and the other kinds are read from their type
 * records.
 */
#include "game/enemies/bat.hpp"
#include "game/enemies/flier.hpp"
#include "game/enemies/turret.hpp"
#include "game/enemies/walker_types.hpp"
#include "game/items/food.hpp"
#include "game/play/buttons.hpp"
#include "game/play/gear.hpp"
#include "game/play/scroll.hpp"
#include "game/play/shots.hpp"
#include "game/play/statuses.hpp"
#include "play/script.hpp"
#include "shared_files.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <tuple>

namespace vandrel {
namespace {

// A row of a table, by its columns' headings. A blank cell is left out.
using Row = std::map<std::string, std::string>;

// Strips spaces alone, not tabs. Text of nothing but spaces gives an empty string, which `written`
// then takes for a blank cell.
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Splits a line such as `| 3 | Club | 12 |` into "3", "Club" and "12". The line must not be empty,
// as its first character is dropped unseen; `written` passes only lines that start with a bar. A
// cell counts only when a bar closes it, so whatever follows the last bar is left out.
std::vector<std::string> cells(std::string_view line) {
    std::vector<std::string> found;
    line.remove_prefix(1);
    for (std::size_t bar; (bar = line.find('|')) != std::string_view::npos; line.remove_prefix(bar + 1))
        found.push_back(trimmed(line.substr(0, bar)));
    return found;
}

// The rows of the table under `## HEADING` in docs/tables.md, by their first column.
std::map<int, Row> written(std::string_view heading) {
    // The path is relative, so the tests must run from the directory that holds docs.
    std::ifstream file("docs/tables.md");
    EXPECT_TRUE(file) << "docs/tables.md is missing";
    std::map<int, Row> rows;
    std::vector<std::string> columns;
    bool inside = false;
    for (std::string line; std::getline(file, line);) {
        // Any other `## ` heading ends the section, while a `###` one does not, since its third
        // character is no space. The heading must match to the last character.
        if (line.starts_with("## ")) inside = line.substr(3) == heading;
        if (!inside || !line.starts_with("|") || line.starts_with("|---")) continue;
        const std::vector<std::string> row = cells(line);
        // The first table line under the heading names the columns; each later one is a row of
        // data.
        if (columns.empty()) {
            columns = row;
            continue;
        }
        // A row of the wrong length fails here but does not stop the reading, which is why the
        // loop below goes no further than the shorter of the two.
        EXPECT_EQ(row.size(), columns.size()) << heading << ": " << line;
        // The first cell must start with a whole number, or `std::stoi` throws. Rows that repeat a
        // number share one entry, where the later cells replace the earlier.
        Row& kept = rows[std::stoi(row.at(0))];
        // Column 0 is already the key. "Name" is left out because no callback gives a name, so
        // keeping it would fail every row.
        for (std::size_t column = 1; column < std::min(row.size(), columns.size()); ++column) {
            if (!row[column].empty() && columns[column] != "Name") kept[columns[column]] = row[column];
        }
    }
    EXPECT_FALSE(rows.empty()) << "docs/tables.md has no table under " << heading;
    return rows;
}

// Gives the shortest decimal that reads back as the same value, so 0.1 stays "0.1". Cells are
// compared as text, so the table has to spell a number in just this way: "0.10" would fail.
std::string number(double value) {
    return fmt::format("{}", value);
}

// A zero leaves no entry, so the table must leave that cell blank: a written "0" would be compared
// with "" and fail. Where a zero has to show, the callers set the cell through `number` instead.
void put(Row& row, const std::string& column, double value) {
    if (value != 0) row[column] = number(value);
}

void mark(Row& row, const std::string& column, bool value) {
    if (value) row[column] = "yes";
}

// The words keep the order in which the caller found them, and the table's cell must list them in
// that same order.
void put(Row& row, const std::string& column, const std::vector<std::string>& words) {
    if (!words.empty()) row[column] = fmt::format("{}", fmt::join(words, ", "));
}

// What the gear keeps off: each status is started on a knight who has none, as a foe's touch would start it, so that
// an armour that keeps one off by itself counts as well as a ward. The harms are the wards alone.
std::vector<std::string> kept_off(Game& game) {
    // `status` is the live state that the start functions change, while `worn` is a copy of what
    // the gear alone has set.
    StatusEffects& status = game.state.status;
    const StatusEffects worn = status;
    const std::tuple<void (*)(Game&), bool StatusEffects::*, const char*> starts[] = {
        {burning_start, &StatusEffects::burning, "burn"}, {poisoned_start, &StatusEffects::poisonednow, "poison"},
        {frozen_start, &StatusEffects::frozen, "freeze"}, {blind_start, &StatusEffects::blind, "blind"},
        {slowed_start, &StatusEffects::slowed, "slow"},   {drunk_start, &StatusEffects::drunk, "drink"}};
    std::vector<std::string> words;
    for (const auto& [start, on, word] : starts) {
        // Each start begins again from the gear's own state, so that no status already begun can
        // affect the next.
        status = worn;
        start(game);
        if (!(status.*on)) words.emplace_back(word);
    }
    // Puts back what the gear set, since the callers go on reading the live status, as the armour
    // test does for night sight.
    status = worn;
    const std::pair<bool, const char*> harms[] = {
        {worn.cantbats, "bats"}, {worn.cantexplode, "blasts"}, {worn.cantelectro, "shocks"}};
    for (const auto& [on, word] : harms) {
        if (on) words.emplace_back(word);
    }
    return words;
}

// Holds what play does with each number from `first` to `last` against the table's rows, and a number that the table
// lacks to doing nothing.
void hold(std::string_view heading, int first, int last, const std::function<Row(int)>& play) {
    // `play` is called once for each number, in rising order, and returns an empty row for a
    // number that does nothing. Callbacks that share one game must themselves reset whatever an
    // earlier number could have left behind.
    const std::map<int, Row> rows = written(heading);
    for (const auto& [number, row] : rows) {
        // The loop below never visits a row outside the range, so without this check such a row
        // would go untested.
        EXPECT_TRUE(number >= first && number <= last)
            << heading << " has " << number << ", which is no number of play";
    }
    for (int number = first; number <= last; ++number) {
        const auto row = rows.find(number);
        const Row seen = play(number);
        if (row == rows.end()) {
            EXPECT_TRUE(seen.empty()) << heading << " lacks " << number << ", which play has";
            continue;
        }
        EXPECT_FALSE(seen.empty()) << heading << " has " << number << ", which play lacks";
        // The missing row has been reported once; going on would add a failure for each of its
        // columns.
        if (seen.empty()) continue;
        // This pass finds cells of the table that play lacks or gives differently. The next one
        // finds values of play whose cell is blank in the table.
        for (const auto& [column, value] : row->second) {
            const auto found = seen.find(column);
            EXPECT_EQ(found == seen.end() ? "" : found->second, value) << heading << " " << number << ": " << column;
        }
        for (const auto& [column, value] : seen) {
            if (!row->second.contains(column)) {
                EXPECT_EQ(value, "") << heading << " " << number << ": " << column << " is blank in the table";
            }
        }
    }
}

// The knight stands in a wide, empty level, with nothing on.
class Tables : public testing::Test {
protected:
    // The level must be laid out before `enter` goes into it. The missile tests rely on these
    // places: the knight at 5,6 is the target of one launch, and the tiles from 12,2 to 14,2 are
    // the wall for the others.
    Tables() {
        for (const char* line : {"level proving 1 40x14", "tile 340 5,6", "tile 10 12,2-14,2", "start guest",
                                 "enter proving 1", "place 5,6", "tick 1"})
            play::play_line(table, line);
    }

    Game& game() { return table.game(); }
    GameState& state() { return game().state; }

    // The scan works out the stats from the numbers of the weapon and armour. The status is
    // cleared first so that no ward of the last gear stays on, and the power of -1 is a mark: if
    // it is still negative after the scan, there is no such weapon.
    void equip(int weapon, int armour) {
        state().status = {};
        state().stats.weaponpower = -1;
        state().stats.weaponnumber = weapon;
        state().stats.currentarmor = armour;
        weaponandarmorscan(game());
    }

    // As a launcher fires one, from the top left of a cell, the way of `dir`'s picture: 1 right, 2 left, 3 up, 4 down.
    Node& launch_missile(int kind, Point cell, int dir) {
        // Cells are 64 points wide, so cell 9,2 puts the missile at 576,128.
        Node& missile = game()["ground"].add("Enemy41", kind, cell * 64);
        missile.alpha = 0;
        missile["dir"].show(dir);
        return missile;
    }

    play::Table table{shared()};
};

TEST_F(Tables, EveryWeaponDoesWhatTheTableSays) {
    hold("Weapons", 0, 40, [&](int weapon) {
        equip(weapon, armour::none);
        const GameState& now = state();
        Row row;
        if (now.stats.weaponpower < 0) return row;
        row["power"] = number(now.stats.weaponpower);
        // A reach of 1 is the common case and is passed on as 0, so that its cell stays blank.
        put(row, "reach", now.action.attackrange == 1 ? 0 : now.action.attackrange);
        put(row, "speed", now.stats.weaponboost);
        put(row, "luck", now.stats.weaponluck);
        put(row, "keeps off", kept_off(game()));
        mark(row, "rod", now.action.fishingrod);
        if (now.action.weaponshooter != 0) {
            // Cleared so that the number read back comes from this weapon's shot and not from an
            // earlier one.
            state().shots.projtype = 0;
            shootprojspecial(game());
            row["shot"] = number(state().shots.projtype);
            row["shot's cost"] = number(now.action.weaponshooterostra);
            row["button"] = number(now.action.weaponshooter);
        }
        return row;
    });
}

TEST_F(Tables, EveryArmourDoesWhatTheTableSays) {
    hold("Armour", 500, 519, [&](int item) {
        // Weapon 2 is held throughout, so that the rows differ by the armour alone. The table goes
        // by item numbers, which lie `armour_id_offset` above the armour's own.
        equip(2, item - armour_id_offset);
        Row row;
        const PlayerStats& stats = state().stats;
        // Written even when it is zero, so no row here is empty and the table must have every
        // number from 500 to 519.
        row["defence"] = number(stats.armordefense);
        put(row, "speed", stats.armorboost);
        put(row, "luck", stats.armorluck);
        put(row, "power", stats.armorpower);
        if (state().action.armorgun != ArmorGun::none) {
            row["gun"] = to_word(state().action.armorgun);
            // With the first shot parked and the points at 100, one use of the gun shows both its
            // shot and its cost: 85 points left would mean a cost of 15. If the clip is still
            // parked afterwards, the gun fired no shot from it and the column stays out.
            Node& shot = shot_clip(game(), 1);
            park_shot(shot);
            state().stats.ostrapoints = 100;
            usechargegroup(game());
            row["shot's cost"] = number(100 - stats.ostrapoints);
            if (!shot_parked(shot)) row["shot"] = number(shot.picture());
        }
        put(row, "keeps off", kept_off(game()));
        put(row, "night sight", state().status.nightvision);
        // A copy, because `stats` refers to the live state, which the second scan changes. The
        // balloons are taken away again below, as `equip` does not reset the powers.
        const double plain = stats.armorboost;
        state().powers.extraballoons = 1;
        weaponandarmorscan(game());
        if (stats.armorboost != plain) put(row, "speed with balloons", stats.armorboost);
        state().powers.extraballoons = 0;
        return row;
    });
}

TEST_F(Tables, EveryShotFliesAsTheTableSays) {
    hold("Shots", 1, 20, [&](int kind) {
        // With all ten slots free, the new shot is looked for in the first.
        for (int slot = 1; slot <= 10; ++slot) park_shot(shot_clip(game(), slot));
        // A copy of the counts before the shot; the sound whose count has risen afterwards is the
        // shot's own.
        const std::map<Sound, int> heard = table.played;
        state().action.lastmove = Pose::swimup;
        state().shots.projdirection = Direction::up;
        state().shots.projtype = kind;
        projshoot(game());
        const Shot& shot = state().shots.proj[1];
        Row row;
        // The shot is fired upwards, where y falls, so its speed is the negated `yspeed`. A
        // `yspeed` of 0 is taken to mean that there is no such shot.
        if (shot.yspeed == 0) return row;
        row["speed"] = number(-shot.yspeed);
        row["power"] = number(shot.power);
        row["life"] = number(shot.timer);
        mark(row, "passes through", shot.cut);
        mark(row, "bursts", shot.boom);
        mark(row, "comes back", shot.returns);
        // It flies up, so a clip that is still unturned has a picture that does not follow its
        // flight.
        mark(row, "upright", shot_clip(game(), 1).rotation == 0);
        for (const auto& [sound, times] : table.played) {
            const auto before = heard.find(sound);
            if (times > (before == heard.end() ? 0 : before->second)) row["sound"] = sound_name(sound);
        }
        return row;
    });
}

TEST_F(Tables, EveryMissileFliesAndHurtsAsTheTableSays) {
    hold("Missiles", 1, 2, [&](int kind) {
        Row row;
        // Both are set anew for each kind, since the power is read as the health lost from 100,
        // and neither earlier harm nor lasting invincibility may alter it.
        state().stats.health = 100;
        state().action.invincible = 0;
        const Node& missile = launch_missile(kind, {10, 6}, 2);
        table.tick(2);
        // The missile flies left, so the fall of x over one tick is its speed. It must be measured
        // before the burst, after which the missile is gone.
        const double start = missile.x;
        table.tick();
        row["speed"] = number(start - missile.x);
        table.wait(
            "the missile's burst on him", [&] { return table.nodes_of("Enemy41").empty(); }, 90);
        row["power"] = number(100 - state().stats.health);

        // The blood from the knight's hit is cleared away, so that only the burst on the wall is
        // counted below.
        for (Node* bit : table.nodes_of("Blood")) bit->remove();
        launch_missile(kind, {9, 2}, 1);
        table.wait(
            "the missile's burst on the wall", [&] { return table.nodes_of("Enemy41").empty(); }, 90);
        // The set drops repeats and sorts the pictures, so the table lists each one once, in
        // rising order.
        std::set<int> blood;
        for (const Node* bit : table.nodes_of("Blood")) blood.insert(bit->picture());
        row["blood"] = fmt::format("{}", fmt::join(blood, ", "));
        return row;
    });
}

// A launcher is a wall, so a missile is let through walls for its first five ticks.
TEST_F(Tables, AMissileBurstsOnTheTickThatItsMiddleMeetsAWall) {
    struct Case {
        int kind;
        Point from;
        int ticks;
    };
    // The first two fly three cells to the wall at 12,2. The third starts inside the wall and the
    // fourth a cell before it, so both burst as soon as the five ticks are over.
    for (const Case& c : {Case{1, {9, 2}, 17}, Case{2, {9, 2}, 11}, Case{1, {12, 2}, 5}, Case{2, {11, 2}, 5}}) {
        const std::size_t bursts = table.nodes_of("Explosion3").size();
        launch_missile(c.kind, c.from, 1);
        int ticks = 0;
        // Ends on any change in the number of bursts, and after 90 ticks at most, so that a
        // missile that never bursts fails instead of hanging the test.
        while (table.nodes_of("Explosion3").size() == bursts && ticks < 90) {
            table.tick();
            ++ticks;
        }
        EXPECT_EQ(ticks, c.ticks) << c.kind << " from " << c.from.x;
        // Gives this burst time to end, as one that vanished during the next case would also
        // change the count.
        table.tick(30);
    }
}

// A least of 3 with a spread of 2 reads "3 to 5", and with no spread just "3".
std::string roll(const Roll& roll) {
    return roll.spread == 0 ? number(roll.least) : fmt::format("{} to {}", roll.least, roll.least + roll.spread);
}

Row walker_row(const WalkerType& type) {
    // These lists are indexed by the enums' values and must keep their order and length. The first
    // entry stands for the value that is tested for below and never printed.
    static constexpr const char* shots[] = {"", "fireball", "fire patch", "ice patch", "shock", "web"};
    static constexpr const char* elements[] = {"", "fire", "ice"};
    static constexpr const char* ends[] = {"", "plainly", "splits", "blasts", "crumbles", "revives"};
    Row row;
    put(row, "seconds", type.bonus_seconds);
    put(row, "score", type.basescore);
    put(row, "power", type.power);
    put(row, "speed", type.speed);
    put(row, "smarts", type.smarts);
    put(row, "blood", type.bloodtype);
    put(row, "drops", type.maxdrops);
    put(row, "tier", static_cast<int>(type.droptype));
    if (type.health.least != 0) row["health"] = roll(type.health);
    if (type.shot != WalkerShot::none) {
        row["shoots"] = shots[static_cast<int>(type.shot)];
        row["every"] = roll(type.shoottimer);
        put(row, "style", type.firestyle);
    }
    if (type.touch != Status::none) row["touch"] = to_word(type.touch);
    if (type.element != WalkerElement::none) row["element"] = elements[static_cast<int>(type.element)];
    if (type.end != WalkerEnd::flung) row["falls"] = ends[static_cast<int>(type.end)];
    put(row, "flung", type.flipprob);
    mark(row, "rain", type.doused);
    mark(row, "runs", type.funguy);
    mark(row, "rooted", !type.slides);
    return row;
}

TEST(Walkers, EveryKindIsAsTheTableSays) {
    // `walker_type` gives a record for any number, so a kind counts as unknown when its row equals
    // that of kind 0. A kind that differs from kind 0 in no column would therefore be taken as
    // lacking.
    const Row unknown = walker_row(walker_type(0));
    hold("Walkers", 0, 40, [&](int kind) {
        const Row row = walker_row(walker_type(kind));
        return row == unknown ? Row{} : row;
    });
}

// A frequency of 0 means no bombs, and both cells stay blank. Otherwise the style is written even
// when it is 0.
void put_bombs(Row& row, const BombHabit& bombs) {
    if (bombs.firefreq == 0) return;
    row["bombs every"] = number(bombs.firefreq);
    row["bomb style"] = number(bombs.firestyle);
}

TEST(Turrets, EveryKindIsAsTheTableSays) {
    hold("Turrets", 0, 9, [&](int number) {
        const TurretKind* kind = turret_kind(number);
        Row row;
        // A null kind gives the empty row that `hold` takes for a number play lacks. A known kind
        // always has its health, so its row is never empty.
        if (!kind) return row;
        row["health"] = roll(kind->health);
        put(row, "shoots every", kind->firefreq);
        put(row, "blood", kind->bloodtype);
        put(row, "score", kind->basescore);
        put(row, "drops", kind->maxdrops);
        put(row, "fast missiles", kind->fast_missiles);
        return row;
    });
}

TEST(Bats, EveryKindIsAsTheTableSays) {
    hold("Bats", 0, 9, [&](int number) {
        const BatKind* kind = bat_kind(number);
        Row row;
        if (!kind) return row;
        row["health"] = roll(kind->health);
        row["loop"] = roll(kind->range);
        put(row, "speed", kind->speed);
        put(row, "power", kind->power);
        put(row, "smarts", kind->smarts);
        if (kind->touch != Status::none) row["touch"] = to_word(kind->touch);
        put_bombs(row, kind->bombs);
        return row;
    });
}

TEST(Fliers, EveryKindIsAsTheTableSays) {
    hold("Fliers", 0, 9, [&](int number) {
        const FlierKind* kind = flier_kind(number);
        Row row;
        if (!kind) return row;
        row["health"] = roll(kind->health);
        put(row, "speed", kind->speed);
        put(row, "smarts", kind->smarts);
        put(row, "blood", kind->bloodtype);
        put_bombs(row, kind->bombs);
        return row;
    });
}

TEST(Food, EveryFoodDoesWhatTheTableSays) {
    const std::pair<int PlayerStats::*, const char*> counters[] = {{&PlayerStats::eattacos, "tacos"},
                                                                   {&PlayerStats::eatwaffles, "waffles"},
                                                                   {&PlayerStats::eatbeer, "beer"},
                                                                   {&PlayerStats::eatburgers, "burgers"},
                                                                   {&PlayerStats::eatpops, "pops"}};
    hold("Food", 100, 201, [&](int food) {
        GameState state;
        // The eater starts with every ailment, so that whatever is gone after the meal was cured
        // by it. The drink starts at 5000 so that it can go either way: 5200 reads as 200, 4700 as
        // -300, and exactly 0 as "sobers".
        state.status = {.poisonednow = true, .burning = true, .frozentimer = 9, .slowedtimer = 9, .blindtimer = 9};
        state.status.bac = 5000;
        eatsomething(state, food);
        Row row;
        put(row, "health", state.powers.addedhealth);
        put(row, "power", state.powers.addedostra);
        if (state.status.bac == 0) row["drink"] = "sobers";
        else put(row, "drink", state.status.bac - 5000);
        const std::pair<bool, const char*> cured[] = {{!state.status.burning, "burning"},
                                                      {!state.status.poisonednow, "poison"},
                                                      {state.status.frozentimer == 0, "cold"},
                                                      {state.status.slowedtimer == 0, "slowness"},
                                                      {state.status.blindtimer == 0, "blindness"}};
        std::vector<std::string> cures;
        for (const auto& [yes, word] : cured) {
            if (yes) cures.emplace_back(word);
        }
        put(row, "cures", cures);
        for (const auto& [counter, word] : counters) {
            if (state.stats.*counter) row["counts"] = word;
        }
        // The food is eaten again in each of these two armours, on a new state. A column appears
        // only where health or power differs from the plain meal, and then it shows both.
        for (const int armour : {518, 519}) {
            GameState dressed;
            dressed.stats.currentarmor = armour - armour_id_offset;
            eatsomething(dressed, food);
            if (dressed.powers.addedhealth != state.powers.addedhealth ||
                dressed.powers.addedostra != state.powers.addedostra)
                row[fmt::format("in {}", armour)] =
                    fmt::format("{}, {}", dressed.powers.addedhealth, dressed.powers.addedostra);
        }
        return row;
    });
}

} // namespace
} // namespace vandrel
