#pragma once

#include <cstddef>

namespace vandrel {

// The row that a table has for an item, if any.
template <typename Row, std::size_t N>
constexpr const Row* row_of(const Row (&table)[N], int id) {
    for (const Row& row : table)
        if (row.id == id) return &row;
    return nullptr;
}

} // namespace vandrel
