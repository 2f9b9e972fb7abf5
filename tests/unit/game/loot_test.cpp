/*
 * Rolls drops from loot tables that the tests fill by hand or from a reply, and checks what comes
 * out. The tests write into the game state, call the rule and read the state back. Luck is part of
 * that state and rolls change it, so their order within a test matters.
 */
#include "game/items/loot.hpp"

#include "bare_game.hpp"
#include "game/items/chests.hpp"
#include "game/items/drops.hpp"

#include <set>

namespace vandrel {
namespace {

class Drops : public BareGame {
protected:
    void stock(int table, int id, double chance) {
        // With one id in all twenty slots, the id found tells which table was read, and the chance
        // alone decides whether there is a find.
        state.drops.drop[static_cast<std::size_t>(table)] = {OneBased<int, 20>::filled(id), chance};
    }

    // The share of drops that hold something, each rolled with the same luck.
    double filled(DropKind kind, double luck) {
        constexpr int rolls = 5000;
        int count = 0;
        for (int roll = 0; roll < rolls; ++roll) {
            // An empty roll adds to the luck and a find clears it, so it is set afresh each time.
            state.stats.addedluck = luck;
            count += roll_drop(game, kind) != 0;
        }
        return static_cast<double>(count) / rolls;
    }

    std::set<int> finds(DropKind kind) {
        std::set<int> ids;
        // An empty roll puts 0 in the set, so an expected set without 0 also proves that no roll
        // was empty.
        for (int roll = 0; roll < 1000; ++roll) ids.insert(roll_drop(game, kind));
        return ids;
    }
};

TEST_F(Drops, AReplyReplacesEveryTableUnlessItHasNone) {
    stock(2, 105, 1);
    state.level.levelcode = 57;
    state.trash.trash[57] = true;
    // The percentage ends up whole, 12.5 as 0.13. Slot 1 takes rolls below 0.20, so 0.199 gives
    // 401 and 0.20 gives 402. The ids -4, 250 and 999 come out as 0, and so does table 2, which
    // this reply leaves out.
    rundroploader(state, {{"droploaded", "1"},
                          {"drop1xper", "12.5"},
                          {"drop1x01", "401"},
                          {"drop1x02", "402"},
                          {"drop1x20", "415"},
                          {"drop5x01", "403"},
                          {"drop0x10", "-4"},
                          {"drop3x01", "250"},
                          {"fish7", "999"},
                          {"fish7p", "90"},
                          {"fish8", "150"},
                          {"fish8p", "95"}});
    rundroploader(state, {{"droploaded", "0"}, {"drop1x01", "100"}});

    EXPECT_DOUBLE_EQ(loot_chance(state.drops, Loot::tier1), 0.13);
    EXPECT_EQ(pick_loot(state.drops, Loot::tier1, 0.199), 401);
    EXPECT_EQ(pick_loot(state.drops, Loot::tier1, 0.20), 402);
    EXPECT_EQ(pick_loot(state.drops, Loot::tier1, 0.99), 415);
    EXPECT_EQ(pick_loot(state.drops, Loot::gems, 0.39), 403);
    EXPECT_EQ(pick_loot(state.drops, Loot::bushes, 0.99), 0);
    EXPECT_EQ(pick_loot(state.drops, Loot::tier2, 0), 0);
    EXPECT_EQ(pick_loot(state.drops, Loot::tier3, 0), 0); // no item has the id 250
    EXPECT_EQ(state.drops.fish[7].id, 0);
    EXPECT_EQ(state.drops.fish[8].id, 150);
    EXPECT_DOUBLE_EQ(state.drops.fish[8].cut, 0.95);
    EXPECT_TRUE(state.trash.gottrash);
}

TEST_F(Drops, LuckAndNightHelpWithEnemiesButNotWithBushes) {
    stock(0, 100, 0.3);
    stock(2, 101, 0.3);
    state.clock.dayornight = DayOrNight::night;
    // The table's 0.3 and the luck's 0.25 leave 0.10 for the night.
    EXPECT_NEAR(filled(DropKind::tier2, 0.25), 0.65, 0.03);
    EXPECT_NEAR(filled(DropKind::small_block, 0.25), 0.3, 0.03);
    EXPECT_EQ(filled(DropKind::big_jar, 0), 1);
    EXPECT_EQ(filled(DropKind::small_jar, 0), 0); // its table has not come
}

TEST_F(Drops, AnEmptyRollRaisesTheLuckAndAFindSpendsIt) {
    stock(1, 100, 0);
    roll_drop(game, DropKind::tier1);
    // Bushes ignore luck, so what the first roll added can't turn this one into a find.
    roll_drop(game, DropKind::small_block);
    EXPECT_DOUBLE_EQ(state.stats.addedluck, 0.02);
    roll_drop(game, DropKind::quarry);
    EXPECT_EQ(state.stats.addedluck, 0);
}

TEST_F(Drops, PartiesTakeOverAllButBushesAndTrash) {
    stock(0, 100, 1);
    stock(4, 404, 0);
    stock(3, 367, 1);
    // Table 3 holds only 367, yet the finds are the nine ids after it.
    EXPECT_EQ(finds(DropKind::tier3), (std::set{368, 369, 370, 371, 372, 373, 374, 375, 376}));
    EXPECT_EQ(finds(DropKind::quarry), (std::set{59, 356, 357, 360, 401, 402, 405, 407, 416, 418}));

    state.powers.partybeer = state.powers.partyicecream = 1;
    EXPECT_EQ(finds(DropKind::tier1), (std::set{116, 117, 118, 119, 120}));
    state.powers.partyburger = 1;
    // The other two parties are still on, but the burger goes before them.
    EXPECT_EQ(finds(DropKind::quarry), std::set{111});
    EXPECT_EQ(finds(DropKind::small_block), std::set{100});
    EXPECT_EQ(finds(DropKind::trash), std::set{404});
}

TEST(Chests, RefillAtTheirHourOrInANewYear) {
    GameState state;
    state.clock.theyear = state.clock.thisyear = 2026;
    state.clock.houroftheyear = 100;
    state.finds.t[1] = 100;
    state.finds.t[400] = 101;
    treasurehours(state);
    EXPECT_EQ(state.finds.t[1], 0);
    EXPECT_EQ(state.finds.t[400], 101);

    // Only the year changes, and that alone refills the chest due at hour 101.
    state.clock.thisyear = 2027;
    treasurehours(state);
    EXPECT_EQ(state.finds.t[400], 0);
    EXPECT_EQ(state.clock.theyear, 2027);
}

} // namespace
} // namespace vandrel
