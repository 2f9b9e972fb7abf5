// What a level holds must be whole: each mechanism with its parts, each chest, sign and mat with its setting.

#include "server/world/check.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace vandrel::server {
namespace {

struct Need {
    int tile;
    int first_part;
    int last_part;
    // How many of each part; 0 for one or more.
    int count;
};

constexpr Need needs[]{
    {200, 203, 203, 0}, {201, 204, 204, 0},  {202, 205, 205, 0}, // colour blocks and their switches
    {214, 215, 219, 1}, {221, 220, 220, 10},                     // the pad gate and the coin gate
    {225, 225, 225, 2}, {226, 226, 226, 2},  {227, 227, 227, 2}, // teleporters
    {313, 316, 316, 1}, {314, 317, 317, 1},  {315, 318, 318, 1}, // cart switches and their spots
};

int chest_slot(int code) {
    return (code - tile::first_chest) % 5 + 1;
}

class ContentCheck {
public:
    ContentCheck(const Catalogue& catalogue, Problems& problems) : catalogue_(catalogue), problems_(problems) {}

    void level(const Level& level, const Area& area) {
        const TileMap map(level);
        std::set<int> seen;
        for (const Cell cell : map.all()) {
            const int code = map.at(cell);
            const bool first = seen.insert(code).second;
            if (first) parts(map, cell, area);
            if (!first && is_exit(code)) problems_.push_back(map.problem(cell, "is the second of its kind"));
            setting(level, map, cell);
            if (!is_chest(code)) prize(level.record.levelprize, map, cell);
        }
        if (map.count(tile::trash_spot) > 5) fault(level, "has more than five trash spots");
        if (seen.contains(tile::start_pad) && seen.contains(tile::prize_portal))
            fault(level, "has both a start pad and a prize portal");
        if (level.record.leveltype == Level::town_type) town(level, map);
    }

    // Every heart, gem, duck and quarry lies somewhere.
    void finish(const Where& world) {
        for (const auto& [code, count] : prize_counts) {
            std::vector<int> missing;
            for (int slot = 1; slot <= count; ++slot) {
                if (!taken_.contains({code, slot})) missing.push_back(slot);
            }
            if (!missing.empty())
                problems_.push_back(
                    {world, fmt::format("no tile {} has the prize {}", code, fmt::join(missing, ", "))});
        }
    }

private:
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
                if (need.count == 0 ? map.count(part) > 0 : map.count(part) == need.count) continue;
                problems_.push_back(
                    map.problem(cell, fmt::format("needs {} of tile {}", std::max(need.count, 1), part)));
            }
        }
        const auto has_key = [&](const auto& other) {
            return other.second.has_tile(code - tile::red_lock + tile::red_key);
        };
        if (within(code, tile::red_lock, tile::red_lock + 2) &&
            std::none_of(area.levels.begin(), area.levels.end(), has_key)) {
            problems_.push_back(map.problem(cell, "has no key in this area"));
        }
        const auto is_track = [&](Cell side) {
            return within(map.at(cell + side), 300, 312) || map.at(cell + side) == 327;
        };
        if (within(code, tile::first_cart_spot, tile::first_cart_spot + 2) &&
            std::none_of(sides.begin(), sides.end(), is_track)) {
            problems_.push_back(map.problem(cell, "lies on no track"));
        }
    }

    void setting(const Level& level, const TileMap& map, Cell cell) {
        const LevelString& record = level.record;
        const int code = map.at(cell);
        const auto unset = [](const std::string& text) { return text.empty() || text == "0"; };
        const auto lacks = [&](std::string_view key) {
            problems_.push_back(map.problem(cell, fmt::format("has nothing in `{}`", key)));
        };

        if (within(code, tile::first_sign, tile::first_sign + 2) &&
            unset(record.messagetext[code - tile::first_sign + 1]))
            lacks("signs");
        if (within(code, tile::first_mat, tile::first_mat + 4) && unset(record.store[code - tile::first_mat + 1]))
            lacks("stores");
        if (code == tile::star_shard && (unset(record.store[4]) || unset(record.store[5]))) lacks("stars` or `shard");
        if (!is_chest(code)) return;
        if (unset(record.treasuretype[chest_slot(code)]) && record.levelprize < 900) lacks("chests");
        if (const int timer = record.treasure[chest_slot(code)]; timer != 0)
            claim({tile::first_chest, timer}, "chest code", map, cell);
    }

    void prize(int slot, const TileMap& map, Cell cell) {
        for (const auto& [code, count] : prize_counts) {
            if (map.at(cell) != code) continue;
            if (!within(slot, 1, count))
                problems_.push_back(map.problem(cell, fmt::format("needs a `prize` from 1 to {}", count)));
            else if (code != tile::quarry || cell == map.with(code).front()) claim({code, slot}, "prize", map, cell);
        }
    }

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
    std::map<std::pair<int, int>, Where> taken_;
};

} // namespace

void check_contents(const World& world, const Catalogue& catalogue, const Where& folder, Problems& problems) {
    ContentCheck check(catalogue, problems);
    for (const auto& [name, area] : world.areas) {
        for (const auto& [code, level] : area.levels) check.level(level, area);
    }
    check.finish(folder);
}

} // namespace vandrel::server
