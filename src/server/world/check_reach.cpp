// Walks each level from every way in, opening what can be opened on the way.

#include "server/world/check.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace vandrel::server {
namespace {

// What a swing, a bomb or the right day takes away. A trap wall stands open until it is sprung.
bool gives_way(int code) {
    return within(code, 103, 105) || code == 110 || code == 172 || within(code, 85, 86) || within(code, 210, 212) ||
           is_monster(code);
}

bool needs_cart(int code) {
    return code == 308 || code == 309 || code == 312;
}

// Which way a conveyor (319 to 322) or a launcher (323 to 326) sends the knight.
Cell push_of(int code, int first) {
    constexpr std::array<Cell, 4> pushes{{{1, 0}, {-1, 0}, {0, -1}, {0, 1}}};
    return within(code, first, first + 3) ? pushes[static_cast<std::size_t>(code - first)] : Cell{};
}

class Walk {
public:
    Walk(const Level& level, const Area& area, const Catalogue& catalogue, Cell start)
        : map_(level), area_(area), catalogue_(catalogue), start_(start) {
        for (std::size_t before = 0; reached_.empty() || reached_.size() > before;) {
            before = reached_.size();
            find_walls();
            spread();
        }
    }

    // Whether the knight gets to a tile, or near enough to deal with it.
    bool gets_to(Cell cell) const {
        const int code = map_.at(cell);
        if (within(code, tile::first_sign, tile::first_sign + 2)) return reached_.contains(cell + Cell{0, 1});
        if (reached_.contains(cell)) return true;
        const bool struck = is_chest(code) || code == tile::quarry || is_monster(code) || within(code, 313, 315);
        const bool beside =
            std::any_of(sides.begin(), sides.end(), [&](Cell side) { return reached_.contains(cell + side); });
        return struck && beside;
    }

private:
    bool gets_to_any(int first, int last) const {
        for (int code = first; code <= last; ++code) {
            const auto cells = map_.with(code);
            if (std::any_of(cells.begin(), cells.end(), [this](Cell cell) { return gets_to(cell); })) return true;
        }
        return false;
    }

    template <typename Test>
    bool gets_to_all(Test wanted) const {
        const auto cells = map_.all();
        return std::all_of(cells.begin(), cells.end(),
                           [&](Cell cell) { return !wanted(map_.at(cell)) || gets_to(cell); });
    }

    bool has_key(int key) const {
        if (map_.count(key) > 0) return gets_to_any(key, key);
        return std::any_of(area_.levels.begin(), area_.levels.end(),
                           [key](const auto& other) { return other.second.has_tile(key); });
    }

    bool stands_open(int code) const {
        const auto cancelled = [this] { return gets_to_any(248, 249); };
        if (within(code, tile::red_block, tile::red_block + 2)) return gets_to_any(code + 3, code + 3);
        if (within(code, tile::red_lock, tile::red_lock + 2)) return has_key(code - tile::red_lock + tile::red_key);
        if (needs_cart(code)) return gets_to_any(tile::first_cart_switch, tile::first_cart_switch + 2);
        if (code == tile::monster_gate) return gets_to_all(is_monster);
        if (code == tile::coin_gate)
            return cancelled() || gets_to_all([](int other) { return other == tile::purple_coin; });
        if (code == tile::pad_gate)
            return cancelled() || gets_to_all([](int other) { return within(other, 215, 219); });
        return gives_way(code);
    }

    void find_walls() {
        walls_.clear();
        std::map<int, bool> open;
        for (const Cell cell : map_.all()) {
            const auto tile = catalogue_.find(map_.at(cell));
            if (tile == catalogue_.end() || tile->second.empty()) continue;
            if (!open.contains(tile->first)) open[tile->first] = stands_open(tile->first);
            if (open[tile->first]) continue;
            for (const Cell offset : tile->second) walls_.insert(cell + offset);
        }
    }

    std::vector<Cell> onward(Cell from) const {
        const int code = map_.at(from);
        if (is_exit(code) && from != start_) return {};
        if (within(code, tile::first_launcher, tile::first_launcher + 3)) return {landing_of(from, code)};
        std::vector<Cell> cells =
            within(code, tile::red_teleporter, tile::red_teleporter + 2) ? map_.with(code) : std::vector<Cell>();
        for (const Cell side : sides) {
            const auto against = [&](Cell cell) { return push_of(map_.at(cell), 319) + side == Cell{}; };
            if (!against(from) && !against(from + side)) cells.push_back(from + side);
        }
        return cells;
    }

    void spread() {
        reached_ = {start_};
        for (std::vector<Cell> open{start_}; !open.empty();) {
            const Cell from = open.back();
            open.pop_back();
            for (const Cell to : onward(from)) {
                if (map_.has(to) && !walls_.contains(to) && reached_.insert(to).second) open.push_back(to);
            }
        }
    }

    const TileMap map_;
    const Area& area_;
    const Catalogue& catalogue_;
    const Cell start_;
    std::set<Cell> walls_;
    std::set<Cell> reached_;
};

bool is_goal(int code, bool gated) {
    const bool pad =
        code == tile::start_pad || code == tile::finish_pad || code == tile::delivery_pad || code == tile::prize_portal;
    const bool prize = within(code, 600, 631) || code == tile::star_shard || code == tile::heart || code == tile::gem;
    return is_exit(code) || is_chest(code) || pad || prize || within(code, tile::first_mat, tile::first_mat + 4) ||
           within(code, tile::first_sign, tile::first_sign + 2) || (gated && is_monster(code));
}

// Where the knight can arrive: on an exit or the test spot, below a start pad, and below a finish pad where a course or
// a run ends.
std::vector<Cell> ways_in(const TileMap& map, bool below_finish) {
    std::vector<Cell> cells;
    for (const Cell cell : map.all()) {
        if (within(map.at(cell), tile::map_exit, tile::extra_exit2_up)) cells.push_back(cell);
        if (map.at(cell) == tile::start_pad || (map.at(cell) == tile::finish_pad && below_finish))
            cells.push_back(cell + Cell{0, 1});
    }
    return cells;
}

} // namespace

void check_reach(const Level& level, const Area& area, const Catalogue& catalogue, bool below_finish,
                 Problems& problems) {
    const TileMap map(level);
    const bool gated = level.has_tile(tile::monster_gate);
    Problems found;
    const std::vector<Cell> starts = ways_in(map, below_finish);
    for (const Cell start : starts) {
        const Walk walk(level, area, catalogue, start);
        std::vector<Cell> missed = map.all();
        std::erase_if(missed, [&](Cell cell) { return !is_goal(map.at(cell), gated) || walk.gets_to(cell); });
        if (missed.empty()) continue;
        const std::string others = missed.size() > 1 ? fmt::format(", nor can {} more", missed.size() - 1) : "";
        found.push_back(map.problem(missed.front(),
                                    fmt::format("cannot be reached from {},{}{}", start.column, start.row, others)));
    }
    // The tutorial is only walked forwards, so its gates may stand across the way.
    if (level.record.leveltype == Level::tutorial_type && found.size() < starts.size()) return;
    problems.insert(problems.end(), found.begin(), found.end());
}

} // namespace vandrel::server
