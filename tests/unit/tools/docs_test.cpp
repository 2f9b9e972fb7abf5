/*
 * Compares the item rows of docs/items.md with the item table, in order and character by
 * character.
 */
#include "game/items/item_table.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>
#include <string>
#include <vector>

namespace vandrel {
namespace {

// The rows of docs/items.md, as the item table would write them.
TEST(Docs, TheListOfItemsIsTheItemTable) {
    std::ifstream list("docs/items.md");
    ASSERT_TRUE(list) << "docs/items.md is missing";
    std::vector<std::string> rows;
    for (std::string line; std::getline(list, line);) {
        // A digit after the bar tells an item's row from the heading and the rule below it. The
        // cast is needed because isdigit is undefined for negative values.
        if (line.starts_with("| ") && line.size() > 2 && std::isdigit(static_cast<unsigned char>(line[2])))
            rows.push_back(line);
    }
    std::size_t row = 0;
    for (const ItemInfo& item : all_items()) {
        const std::string expected = fmt::format("| {} | {} | {} |", item.id, item.name, item.description);
        ASSERT_LT(row, rows.size()) << "docs/items.md ends before " << expected;
        ASSERT_EQ(rows[row], expected) << "docs/items.md differs from the item table at its row " << row + 1;
        ++row;
    }
    // The message is built only on failure. The loop has kept row within rows, so an unequal count
    // means that rows[row] exists.
    EXPECT_EQ(row, rows.size()) << "docs/items.md lists an item that the table lacks: " << rows[row];
}

} // namespace
} // namespace vandrel
