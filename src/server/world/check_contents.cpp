// What a level holds must be whole: each mechanism with its parts, each chest, sign and mat with its setting.

#include "server/world/check.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace vandrel::server {
namespace {

// A tile that works only together with others. Every code from `first_part` to `last_part` is
// counted by itself, in the same level as the tile.
struct Need {
    int tile;
    int first_part;
    int last_part;
    // How many of each part; 0 for one or more.
    int count;
};

// The row {214, 215, 219, 1} asks for exactly one each of the tiles 215 to 219 wherever a 214
// stands. A row that names its own tile as the part, such as {225, 225, 225, 2}, asks for an exact
// pair, so one or three of them are both reported.
constexpr Need needs[]{
    {200, 203, 203, 0}, {201, 204, 204, 0},  {202, 205, 205, 0}, // colour blocks and their switches
    {214, 215, 219, 1}, {221, 220, 220, 10},                     // the pad gate and the coin gate
    {225, 225, 225, 2}, {226, 226, 226, 2},  {227, 227, 227, 2}, // teleporters
    {313, 316, 316, 1}, {314, 317, 317, 1},  {315, 318, 318, 1}, // cart switches and their spots
};

// Chest codes run through the slots 1 to 5 and then start again: `first_chest` + 4 has slot 5, and
// `first_chest` + 5 has slot 1 once more. Chests whose codes lie five apart therefore share the
// settings of one slot in their level.
int chest_slot(int code) {
    return (code - tile::first_chest) % 5 + 1;
}

// Goes through the levels one at a time and remembers across them which prizes and chest codes are
// taken and whether the amulet was seen. One instance must therefore see the whole world, and
// `finish` comes after the last level.
class ContentCheck {
public:
    ContentCheck(const Catalogue& catalogue, Problems& problems) : catalogue_(catalogue), problems_(problems) {}

    void level(const Level& level, const Area& area) {
        const TileMap map(level);
        std::set<int> seen;
        for (const Cell cell : map.all()) {
            const int code = map.at(cell);
            // The parts of a mechanism are counted over the whole map, so they are looked at only
            // for the first tile of a code. Otherwise one missing switch would be reported again
            // for each block.
            const bool first = seen.insert(code).second;
            if (first) parts(map, cell, area);
            if (!first && is_exit(code)) problems_.push_back(map.problem(cell, "is the second of its kind"));
            setting(level, map, cell);
            if (!is_chest(code)) prize(level.record.levelprize, map, cell);
            if (within(code, tile::first_launcher, tile::first_launcher + 3) &&
                within(map.at(landing_of(cell, code)), tile::deep_water, tile::last_deep_water))
                problems_.push_back(map.problem(cell, "throws the knight into deep water"));
        }
        // These rules need the full set of codes, since a monster gate may stand further on in the
        // map than the gloom that it waits for.
        for (const int code : seen) {
            const Cell first = map.with(code).front();
            if (is_curio(code)) problems_.push_back(map.problem(first, "shows an item but gives nothing"));
            if (is_gloom(code) && seen.contains(tile::monster_gate))
                problems_.push_back(map.problem(first, "never wakes by day, so the monster gate stays shut"));
        }
        // The amulet's number alone is not enough: without a chest in the level, nothing holds it.
        if (level.record.levelprize == amulet && std::any_of(seen.begin(), seen.end(), is_chest)) amulet_found_ = true;
        if (map.count(tile::trash_spot) > 5) fault(level, "has more than five trash spots");
        if (seen.contains(tile::start_pad) && seen.contains(tile::prize_portal))
            fault(level, "has both a start pad and a prize portal");
        if (level.record.leveltype == Level::town_type) town(level, map);
    }

    // Every heart, gem, duck and quarry lies somewhere, and the amulet in a chest.
    void finish(const Where& world) {
        if (!amulet_found_)
            problems_.push_back({world, fmt::format("no chest holds the amulet (`prize = {}`)", amulet)});
        for (const auto& [code, count] : prize_counts) {
            std::vector<int> missing;
            // Slots count from 1. If only the gems 3 and 7 were never claimed, a single problem
            // lists "3, 7".
            for (int slot = 1; slot <= count; ++slot) {
                if (!taken_.contains({code, slot})) missing.push_back(slot);
            }
            if (!missing.empty())
                problems_.push_back(
                    {world, fmt::format("no tile {} has the prize {}", code, fmt::join(missing, ", "))});
        }
    }

private:
    static constexpr int amulet = 900;
    static constexpr std::pair<int, int> prize_counts[]{
        {tile::heart, 40}, {tile::gem, 40}, {tile::duck, 50}, {tile::quarry, 10}};

    void fault(const Level& level, std::string_view text) {
        problems_.push_back({level.where, fmt::format("this level {}", text)});
    }

    void parts(const TileMap& map, Cell cell, const Area& area) {
        const int code = map.at(cell);
        if (code != LevelString::empty_cell && !catalogue_.contains(code))
            problems_.push_back(map.problem(cell, "builds nothing"));
        for (const Need& need : needs) {
            for (int part = need.first_part; need.tile == code && part <= need.last_part; ++part) {
                // A count of 0 accepts any number from one up; any other count must match exactly,
                // so too many parts are a fault as well.
                if (need.count == 0 ? map.count(part) > 0 : map.count(part) == need.count) continue;
                problems_.push_back(
                    map.problem(cell, fmt::format("needs {} of tile {}", std::max(need.count, 1), part)));
            }
        }
        const auto has_key = [&](const auto& other) {
            // Locks and keys lie in the same order, so the offset carries over: `red_lock` + 2
            // needs `red_key` + 2. The key may lie in any level of the area, not just in the one
            // with the lock.
            return other.second.has_tile(code - tile::red_lock + tile::red_key);
        };
        if (within(code, tile::red_lock, tile::red_lock + 2) &&
            std::none_of(area.levels.begin(), area.levels.end(), has_key)) {
            problems_.push_back(map.problem(cell, "has no key in this area"));
        }
        // The cart comes down in the cell below its spot.
        const int under = map.at(cell + Cell{0, 1});
        if (within(code, tile::first_cart_spot, tile::first_cart_spot + 2) && !within(under, 300, 312) &&
            under != 327) {
            problems_.push_back(map.problem(cell, "drops its cart off the track"));
        }
    }

    void setting(const Level& level, const TileMap& map, Cell cell) {
        const LevelString& record = level.record;
        const int code = map.at(cell);
        // A "0" counts as nothing set, just like an empty text.
        const auto unset = [](const std::string& text) { return text.empty() || text == "0"; };
        const auto lacks = [&](std::string_view key) {
            problems_.push_back(map.problem(cell, fmt::format("has nothing in `{}`", key)));
        };

        // Tile offsets start at 0 and the settings at 1, so `first_sign` + 2 reads
        // `messagetext[3]`. The mats below follow the same pattern with `store`.
        if (within(code, tile::first_sign, tile::first_sign + 2) &&
            unset(record.messagetext[code - tile::first_sign + 1]))
            lacks("signs");
        if (within(code, tile::first_mat, tile::first_mat + 4) && unset(record.store[code - tile::first_mat + 1]))
            lacks("stores");
        // The shard reads the same two entries as the fourth and fifth mats, `store[4]` and
        // `store[5]`, and needs both of them.
        if (code == tile::star_shard && (unset(record.store[4]) || unset(record.store[5]))) lacks("stars` or `shard");
        if (!is_chest(code)) return;
        // A level prize of 900 or more excuses an empty slot.
        if (unset(record.treasuretype[chest_slot(code)]) && record.levelprize < 900) lacks("chests");
        // A chest code other than 0 must be unique in the whole world. Two chests of the same slot
        // in one level read the same number, so the second is reported too.
        if (const int timer = record.treasure[chest_slot(code)]; timer != 0)
            claim({tile::first_chest, timer}, "chest code", map, cell);
    }

    void prize(int slot, const TileMap& map, Cell cell) {
        for (const auto& [code, count] : prize_counts) {
            if (map.at(cell) != code) continue;
            // A number out of range is never claimed, so it cannot hide a gap that `finish` should
            // list.
            if (!within(slot, 1, count))
                problems_.push_back(map.problem(cell, fmt::format("needs a `prize` from 1 to {}", count)));
            else if (code != tile::quarry || cell == map.with(code).front()) claim({code, slot}, "prize", map, cell);
        }
    }

    // The key joins tile and number, so heart 3 and gem 3 do not clash. `emplace` leaves an
    // existing entry alone, which lets the message name the place that claimed the number first.
    void claim(std::pair<int, int> number, std::string_view what, const TileMap& map, Cell cell) {
        const auto [first, fresh] = taken_.emplace(number, map.problem(cell, "").where);
        if (fresh) return;
        problems_.push_back(map.problem(
            cell, fmt::format("shares {} {} with {}:{}", what, number.second, first->second.file, first->second.line)));
    }

    void town(const Level& level, const TileMap& map) {
        if (map.count(tile::villager_spot) != 20)
            fault(level, fmt::format("needs 20 villager spots, not {}", map.count(tile::villager_spot)));
        if (level.villagers.size() != Level::villager_count) fault(level, "needs ten villagers");
        if (level.lines.size() != Level::line_count) fault(level, "needs thirty lines");
    }

    const Catalogue& catalogue_;
    Problems& problems_;
    // Who holds each number, by tile code and number. Chest codes are all kept under
    // `first_chest`, whichever chest they belong to.
    std::map<std::pair<int, int>, Where> taken_;
    bool amulet_found_ = false;
};

// The cells, counted from 1 row by row, that the yard builder keeps for the way out and the way back in.
struct Entrance {
    int doorway;
    int exit;
    int test_spot;
};
constexpr OneBased<Entrance, World::plot_count> entrances{{{
    {358, tile::exit_up + 1, 360},
    {351, tile::exit_up + 1, 353},
    {609, tile::exit_up + 3, 607},
    {827, tile::exit_up + 2, 769},
}}};

// A new owner's yard: the way to its neighbour, the spot where he comes back, a house, and water to fish in on the
// shores.
void check_yard(const Level& yard, int plot, Problems& problems) {
    const TileMap map(yard);
    const Entrance& entrance = entrances[plot];
    const auto needs = [&](int number, int code) {
        const int side = yard.record.levelwidth;
        // Turns a number that counts from 1 into a column and row that count from 0. In a yard 30
        // wide, 358 gives column 357 % 30 = 27 and row 357 / 30 = 11.
        const Cell cell{(number - 1) % side, (number - 1) / side};
        if (map.at(cell) != code)
            problems.push_back(map.problem(cell, fmt::format("stands where plot {} needs a tile {}", plot, code)));
    };
    needs(entrance.doorway, entrance.exit);
    needs(entrance.test_spot, tile::test_spot);
    constexpr int first_house = 60, last_house = 64; // the builder's pieces
    const auto has_any = [&](int first, int last) {
        const auto cells = map.all();
        return std::any_of(cells.begin(), cells.end(), [&](Cell cell) { return within(map.at(cell), first, last); });
    };
    if (!has_any(first_house, last_house))
        problems.push_back({yard.where, fmt::format("the yard of plot {} has no house", plot)});
    // The range stops one short of `deep_water`, so deep water alone does not satisfy these two
    // plots.
    if ((plot == 2 || plot == 3) && !has_any(tile::water, tile::deep_water - 1))
        problems.push_back({yard.where, fmt::format("the yard of plot {} has no water to fish in", plot)});
}

} // namespace

void check_contents(const World& world, const Catalogue& catalogue, const Where& folder, Problems& problems) {
    ContentCheck check(catalogue, problems);
    for (const auto& [name, area] : world.areas) {
        for (const auto& [code, level] : area.levels) check.level(level, area);
    }
    // Called any earlier, this would report prizes as missing that lie in levels not yet visited.
    check.finish(folder);
    for (int plot = 1; plot <= World::plot_count; ++plot) {
        const Level& yard = world.starter_yards[plot];
        if (yard.record.leveltype == Level::yard_type) check_yard(yard, plot, problems);
    }
}

} // namespace vandrel::server
