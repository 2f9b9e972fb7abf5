#include "engine/library.hpp"
#include "engine/text_field.hpp"
#include "game/enemies/walker_types.hpp"
#include "game/items/item_table.hpp"
#include "game/items/unpacking.hpp"
#include "game/level/tile_table.hpp"
#include "play/script.hpp"
#include "play/verbs.hpp"
#include "records/number.hpp"
#include "server/world/tiles.hpp"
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

// What a store's keeper says in the bubble over the shelves: its lines, and what it says of each ware and recipe.
std::vector<std::string> store_lines(const server::Store& store) {
    std::vector<std::string> lines;
    for (const auto& [key, text] : store.texts) {
        if (key != "storename" && key != "storeowner" && key != "village") lines.push_back(text);
    }
    for (const server::Ware& ware : store.wares) lines.push_back(ware.text);
    for (const server::Recipe& recipe : store.recipes) lines.push_back(recipe.text);
    return lines;
}

// A line that ends on the first word of a sentence, as "Three friendly bombs. Father" does.
bool opens_a_sentence(std::string_view line) {
    const std::size_t last = line.rfind(' ');
    return last != line.npos && last > 0 && std::string_view(".!?").find(line[last - 1]) != line.npos;
}

// Broken no taller than need be, never with one word left alone on the last line nor a sentence's first word at the end
// of one.
TEST(ShippedWorld, BreaksEveryStoreLineWhereItReadsWell) {
    const Library& library = shared().library;
    const auto& bubble = library.clip("STORES_237").layers_on(14);
    const auto said =
        std::find_if(bubble.begin(), bubble.end(), [](const Layer* layer) { return layer->name == "maintext"; });
    ASSERT_NE(said, bubble.end());
    int wrapped = 0;
    for (const auto& [number, store] : shared().world->stores) {
        for (const std::string& line : store_lines(store)) {
            const TextLayout layout = lay_out(line, **said, library.font());
            EXPECT_EQ(layout.lines.size(), library.font().wrap(line, layout.size, (*said)->width).size()) << line;
            if (layout.lines.size() < 2) continue;
            ++wrapped;
            EXPECT_NE(layout.lines.back().text.find(' '), std::string::npos) << "store " << number << ": " << line;
            for (std::size_t at = 0; at + 1 < layout.lines.size(); ++at)
                EXPECT_FALSE(opens_a_sentence(layout.lines[at].text)) << "store " << number << ": " << line;
        }
    }
    EXPECT_GT(wrapped, 0);
}

TEST(ShippedWorld, HasAPlaceForEveryTileThatDoesSomething) {
    std::set<int> placed;
    for (const auto& [name, area] : shared().world->areas) {
        for (const auto& [code, level] : area.levels)
            placed.insert(level.record.cells.begin(), level.record.cells.end());
    }
    // Not here: the curios 616 to 618 and 631, which show an item but give nothing, so the world check refuses them;
    // the glooms, walkers without a kind of their own that only wake at night; and the spare codes 928 and 980 to 998,
    // which build what 927 and 979 build.
    const std::pair<int, int> working[]{{85, 86},   {103, 105}, {110, 110}, {172, 172}, {200, 242},  {247, 249},
                                        {259, 263}, {299, 327}, {339, 348}, {350, 350}, {355, 357},  {360, 360},
                                        {369, 370}, {400, 400}, {415, 415}, {494, 499}, {600, 615},  {619, 630},
                                        {650, 654}, {798, 799}, {901, 911}, {914, 917}, {920, 923},  {925, 927},
                                        {929, 937}, {941, 943}, {950, 954}, {975, 979}, {1000, 1002}};
    for (const auto& [first, last] : working) {
        for (int code = first; code <= last; ++code) EXPECT_TRUE(placed.contains(code)) << "tile " << code;
    }
}

// The world check keeps them from behind monster gates, which they would hold shut all day.
TEST(ShippedWorld, IsCheckedForTheWalkersThatNeverWakeByDay) {
    for (int code = 901; code <= 1002; ++code) {
        bool asleep = false;
        for (const TileRule* rule : tile_rules(code)) {
            const Roll health = walker_type(rule->picture_of(code)).health;
            if (rule->clip == "Enemy1") asleep = health.least == 0 && health.spread == 0;
        }
        EXPECT_EQ(server::is_gloom(code), asleep) << "tile " << code;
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

// The server cannot see the map's walls, so the levels that set where the knight comes out are held to them here.
TEST(ShippedWorld, LeavesTheKnightWhereHeCanWalkOnTheMap) {
    Table table(shared());
    play_line(table, "start guest");
    int held = 0;
    for (const auto& [name, area] : shared().world->areas) {
        for (const auto& [code, level] : area.levels) {
            const LevelString& record = level.record;
            if (record.levelexitarea != 1) continue;
            ++held;
            play_line(table,
                      "stand " + std::to_string(record.levelexitareax) + "," + std::to_string(record.levelexitareay));
            EXPECT_FALSE(table.node("walls").hits(table.node("knight").position())) << name << " " << code;
        }
    }
    EXPECT_GT(held, 0);
}

TEST(ShippedWorld, PlaysAlikeFromTheSameSeed) {
    // A forest on the desktop, a town on a phone and the map in the web page: each takes its own input path.
    const std::vector<std::vector<std::string>> runs{
        {"device desktop", "start guest", "enter grumpyforest 45"},
        {"device touch 1334x750", "start account Ada", "enter kingdomtown 55", "place 9,14"},
        {"device web", "start account Ada"},
    };
    for (const std::vector<std::string>& run : runs) {
        const auto digest = [&run](const std::string& seed) {
            Table table(shared());
            play_line(table, seed);
            for (const std::string& line : run) play_line(table, line);
            play_line(table, "monkey 1500 flaky");
            return value_of(table, "digest");
        };
        const std::string first = digest("seed 5");
        EXPECT_EQ(digest("seed 5"), first) << run[0];
        EXPECT_NE(digest("seed 6"), first) << run[0];
    }
}

} // namespace
} // namespace vandrel::play
