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

// What the knight brings to a cell that changes the way on: which colour of blocks lies down (0 for none, else 1 to 3
// from red), and the keys he holds, a bit for each colour. Only one colour lies down at a time: a switch raises the
// others' blocks. Keys last the outing, and a lock opens to its key for good.
struct Hold {
    int down = 0;
    int keys = 0;

    int number() const { return down + 4 * keys; }
};
inline constexpr int holds = 4 * 8;

class Walk {
public:
    Walk(const Level& level, const Area& area, const Catalogue& catalogue, Cell start)
        : map_(level), area_(area), catalogue_(catalogue), start_(start), width_(level.record.levelwidth),
          cells_(level.record.levelwidth * level.record.levelheight), reached_(static_cast<std::size_t>(cells_)) {
        for (int color = 0; color < 3; ++color) {
            if (map_.count(tile::red_key + color) == 0 && has_key_elsewhere(tile::red_key + color))
                keys_from_elsewhere_ |= 1 << color;
        }
        for (std::size_t before = 0; count_ == 0 || count_ > before;) {
            before = count_;
            find_walls();
            spread();
        }
    }

    // Whether the knight gets to a tile, or near enough to deal with it.
    bool gets_to(Cell cell) const {
        const int code = map_.at(cell);
        if (within(code, tile::first_sign, tile::first_sign + 2)) return been(cell + Cell{0, 1});
        if (been(cell)) return true;
        const bool struck = is_chest(code) || code == tile::quarry || is_monster(code) || within(code, 313, 315);
        const bool beside = std::any_of(sides.begin(), sides.end(), [&](Cell side) { return been(cell + side); });
        return struck && beside;
    }

private:
    // What stands in a cell, by what takes it away.
    static constexpr int raised_block = 1;   // shifted by its colour
    static constexpr int shut_lock = 1 << 3; // shifted by its colour
    static constexpr int standing = 1 << 6;

    int index(Cell cell) const { return cell.row * width_ + cell.column; }
    bool been(Cell cell) const { return map_.has(cell) && reached_[static_cast<std::size_t>(index(cell))]; }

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

    bool has_key_elsewhere(int key) const {
        return std::any_of(area_.levels.begin(), area_.levels.end(),
                           [key](const auto& other) { return other.second.has_tile(key); });
    }

    // Colour blocks and locks are left to the walk, which knows what the knight brings.
    bool stands_open(int code) const {
        const auto cancelled = [this] { return gets_to_any(248, 249); };
        if (needs_cart(code)) return gets_to_any(tile::first_cart_switch, tile::first_cart_switch + 2);
        if (code == tile::monster_gate) return gets_to_all(is_monster);
        if (code == tile::coin_gate)
            return cancelled() || gets_to_all([](int other) { return other == tile::purple_coin; });
        if (code == tile::pad_gate)
            return cancelled() || gets_to_all([](int other) { return within(other, 215, 219); });
        return gives_way(code);
    }

    int blocker(int code) {
        if (within(code, tile::red_block, tile::red_block + 2)) return raised_block << (code - tile::red_block);
        if (within(code, tile::red_lock, tile::red_lock + 2)) return shut_lock << (code - tile::red_lock);
        if (!open_.contains(code)) open_[code] = stands_open(code);
        return open_[code] ? 0 : standing;
    }

    void find_walls() {
        walls_.assign(static_cast<std::size_t>(cells_), 0);
        open_.clear();
        for (const Cell cell : map_.all()) {
            const auto tile = catalogue_.find(map_.at(cell));
            if (tile == catalogue_.end() || tile->second.empty()) continue;
            const int what = blocker(tile->first);
            if (what == 0) continue;
            for (const Cell offset : tile->second) {
                if (map_.has(cell + offset)) walls_[static_cast<std::size_t>(index(cell + offset))] |= what;
            }
        }
    }

    bool passable(Cell cell, Hold hold) const {
        if (!map_.has(cell)) return false;
        const int what = walls_[static_cast<std::size_t>(index(cell))];
        const int down = hold.down == 0 ? 0 : raised_block << (hold.down - 1);
        const int raised = what & 7 & ~down;
        const int shut = (what >> 3) & 7 & ~hold.keys;
        return (what & standing) == 0 && raised == 0 && shut == 0;
    }

    // What the knight brings away from a cell: a switch lays its colour down, a key is his.
    Hold arrive(Cell cell, Hold hold) const {
        const int code = map_.at(cell);
        if (within(code, tile::red_switch, tile::red_switch + 2)) hold.down = code - tile::red_switch + 1;
        if (within(code, tile::red_key, tile::red_key + 2)) hold.keys |= 1 << (code - tile::red_key);
        return hold;
    }

    // On ice he slides on until a wall stops him or he is on ground again.
    Cell slide(Cell cell, Cell side, Hold hold) const {
        while (map_.at(cell) == tile::ice && passable(cell + side, hold)) cell = cell + side;
        return cell;
    }

    std::vector<Cell> onward(Cell from, Hold hold) const {
        const int code = map_.at(from);
        if (is_exit(code) && from != start_) return {};
        if (within(code, tile::first_launcher, tile::first_launcher + 3)) return {landing_of(from, code)};
        std::vector<Cell> cells =
            within(code, tile::red_teleporter, tile::red_teleporter + 2) ? map_.with(code) : std::vector<Cell>();
        for (const Cell side : sides) {
            const auto against = [&](Cell cell) { return push_of(map_.at(cell), 319) + side == Cell{}; };
            if (!against(from) && !against(from + side) && passable(from + side, hold))
                cells.push_back(slide(from + side, side, hold));
        }
        return cells;
    }

    void spread() {
        reached_.assign(static_cast<std::size_t>(cells_), false);
        std::vector<bool> seen(static_cast<std::size_t>(cells_ * holds), false);
        std::vector<std::pair<Cell, Hold>> open;
        const auto visit = [&](Cell cell, Hold hold) {
            hold = arrive(cell, hold);
            const auto state = static_cast<std::size_t>(index(cell) * holds + hold.number());
            if (seen[state]) return;
            seen[state] = true;
            if (!reached_[static_cast<std::size_t>(index(cell))]) ++count_;
            reached_[static_cast<std::size_t>(index(cell))] = true;
            open.emplace_back(cell, hold);
        };
        count_ = 0;
        visit(start_, {.keys = keys_from_elsewhere_});
        while (!open.empty()) {
            const auto [from, hold] = open.back();
            open.pop_back();
            // A teleporter or a launcher may send him into a wall, which keeps him out.
            for (const Cell to : onward(from, hold)) {
                if (passable(to, hold)) visit(to, hold);
            }
        }
    }

    const TileMap map_;
    const Area& area_;
    const Catalogue& catalogue_;
    const Cell start_;
    const int width_;
    const int cells_;
    int keys_from_elsewhere_ = 0;
    std::map<int, bool> open_;
    std::vector<int> walls_;
    std::vector<bool> reached_;
    std::size_t count_ = 0;
};

bool is_goal(int code, bool gated) {
    const bool pad =
        code == tile::start_pad || code == tile::finish_pad || code == tile::delivery_pad || code == tile::prize_portal;
    const bool prize = within(code, 600, 631) || code == tile::star_shard || code == tile::heart || code == tile::gem;
    return is_exit(code) || is_chest(code) || pad || prize || within(code, tile::first_mat, tile::first_mat + 4) ||
           within(code, tile::first_sign, tile::first_sign + 2) || (gated && is_monster(code));
}

} // namespace

void check_reach(const Level& level, const Area& area, const Catalogue& catalogue, bool below_finish,
                 Problems& problems) {
    const TileMap map(level);
    const bool gated = level.has_tile(tile::monster_gate);
    Problems found;
    const std::vector<Cell> starts = arrivals(map, below_finish);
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
