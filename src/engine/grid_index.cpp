/*
 * Files boxes under every 128-point square they touch, so that a search reads only the squares
 * near it. Boxes too large for that go to one plain list, which each search reads in full. The box
 * given to erase must be the one given to insert, since it alone tells where the entries lie.
 */
#include "engine/grid_index.hpp"

#include <algorithm>
#include <cmath>

namespace vandrel {
namespace {

constexpr double square_size = 128;
constexpr double largest_filed = 4096;

// Rounds down, so -1 falls in square -1 and not 0. Held within a million either way, because
// casting a double beyond int's range is undefined.
int square_of(double at) {
    constexpr double farthest = 1e6;
    return at > -farthest * square_size ? static_cast<int>(std::min(std::floor(at / square_size), farthest))
                                        : -1'000'000;
}

// Columns stay within a million of 0, far less than half of 1 << 24, so no two squares share a
// key.
std::int64_t key_of(int column, int row) {
    return std::int64_t{row} * (1 << 24) + column;
}

bool oversized(const Rect& box) {
    return box.width > largest_filed || box.height > largest_filed;
}

// The square that holds the far edge is visited too: a box from 0 to 128 touches columns 0 and 1.
template <typename Visit>
void for_each_square(const Rect& box, Visit visit) {
    if (box.empty()) return;
    for (int row = square_of(box.y), last_row = square_of(box.bottom()); row <= last_row; ++row) {
        for (int column = square_of(box.x), last = square_of(box.right()); column <= last; ++column) {
            visit(key_of(column, row));
        }
    }
}

} // namespace

void GridIndex::insert(Node* node, const Rect& box) {
    if (oversized(box)) return oversized_.push_back({node, box});
    // filled_ only grows; erase leaves it as it is, which costs collect some empty squares but
    // loses no node.
    filled_ = filled_.united(box);
    for_each_square(box, [&](std::int64_t key) { squares_[key].push_back({node, box}); });
}

void GridIndex::erase(Node* node, const Rect& box) {
    const auto erase_from = [node](std::vector<Entry>& entries) {
        std::erase_if(entries, [node](const Entry& entry) { return entry.node == node; });
    };
    if (oversized(box)) erase_from(oversized_);
    else for_each_square(box, [&](std::int64_t key) { erase_from(squares_[key]); });
}

void GridIndex::collect(const Rect& box, std::vector<Node*>& found) const {
    for (const Entry& entry : oversized_) {
        if (entry.box.overlaps(box)) found.push_back(entry.node);
    }
    // Filed boxes all lie inside filled_, so cutting the search to it misses none and spares a
    // huge box the walk over empty squares.
    const Rect searched = box.intersected(filled_);
    for_each_square(searched, [&](std::int64_t key) {
        const auto square = squares_.find(key);
        if (square == squares_.end()) return;
        for (const Entry& entry : square->second) {
            // A node lies in several squares; the one that holds the corner of the overlap reports it.
            const int column = square_of(std::max(entry.box.x, searched.x));
            const int row = square_of(std::max(entry.box.y, searched.y));
            if (key_of(column, row) == key && entry.box.overlaps(box)) found.push_back(entry.node);
        }
    });
}

const std::vector<GridIndex::Entry>* GridIndex::square_at(Point point) const {
    const auto square = squares_.find(key_of(square_of(point.x), square_of(point.y)));
    return square != squares_.end() ? &square->second : nullptr;
}

} // namespace vandrel
