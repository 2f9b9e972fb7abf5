#include "game/items/item_table.hpp"
#include "game/items/unpacking.hpp"
#include "play/script.hpp"
#include "play/verbs.hpp"
#include "records/number.hpp"
#include "server/world/world.hpp"
#include "shared_files.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace vandrel::play {
namespace {

// What chests, loot, waters and stores give.
std::set<int> goods(const server::World& world) {
    Random random(1);
    std::set<int> given;
    const auto give = [&](int id) { given.insert({id, unpack({id, 1}, random).id}); };
    for (const auto& [name, area] : world.areas) {
        for (const auto& [number, drops] : area.loot.tables) std::ranges::for_each(drops.slots, give);
        for (const server::Catch& fish : area.loot.fish) give(fish.item);
        for (const auto& [code, level] : area.levels) {
            for (const std::string& content : level.record.treasuretype) give(to_int(content));
        }
    }
    for (const auto& [number, store] : world.stores) {
        if (number >= 3000) continue; // services use the fields for other things
        for (const server::Ware& ware : store.wares) give(to_int(ware.item));
        for (const server::Recipe& recipe : store.recipes) give(recipe.made.item);
    }
    return given;
}

TEST(ShippedWorld, HasAPlaceForEveryTileThatDoesSomething) {
    std::set<int> placed;
    for (const auto& [name, area] : shared().world->areas) {
        for (const auto& [code, level] : area.levels)
            placed.insert(level.record.cells.begin(), level.record.cells.end());
    }
    const std::pair<int, int> working[]{{85, 86},   {103, 105}, {110, 110}, {172, 172}, {200, 242},  {247, 249},
                                        {259, 263}, {299, 327}, {339, 348}, {350, 350}, {355, 357},  {360, 360},
                                        {369, 370}, {400, 400}, {415, 415}, {494, 499}, {600, 615},  {619, 630},
                                        {650, 654}, {798, 799}, {901, 911}, {914, 917}, {920, 923},  {925, 927},
                                        {929, 937}, {941, 943}, {950, 954}, {975, 979}, {1000, 1002}};
    for (const auto& [first, last] : working) {
        for (int code = first; code <= last; ++code) EXPECT_TRUE(placed.contains(code)) << "tile " << code;
    }
}

TEST(ShippedWorld, HasAWayToGetEveryWeaponArmourSpecialAndFood) {
    const std::set<int> given = goods(*shared().world);
    for (const ItemInfo& info : all_items()) {
        const bool wanted = between(info.id, 1, 89) || between(info.id, 100, 201) || between(info.id, 204, 249) ||
                            between(info.id, 500, 899);
        EXPECT_TRUE(!wanted || given.contains(info.id)) << "item " << info.id << ", " << info.name;
    }
}

TEST(ShippedWorld, PlaysAlikeFromTheSameSeed) {
    const auto digest = [](const char* seed) {
        Table table(shared());
        for (const char* line : {seed, "start guest", "enter grumpyforest 45", "monkey 1500 flaky"})
            play_line(table, line);
        return value_of(table, "digest");
    };
    const std::string first = digest("seed 5");
    EXPECT_EQ(digest("seed 5"), first);
    EXPECT_NE(digest("seed 6"), first);
}

} // namespace
} // namespace vandrel::play
