/*
 * Checks the access to game state by field name: write_field parses a text into a member,
 * read_field spells it out again, and dump_fields gives the state as lines of name=value.
 * Comparing dumps is how the tests tell whether two states agree.
 */
#include "play/fields.hpp"

#include "records/text.hpp"

#include <gtest/gtest.h>

namespace vandrel {
namespace {

TEST(Fields, NamesReachTheirMembers) {
    GameState state;
    // Numbers inside a name pick the element: drop1x05 is item 5 of drop 1, and the digits of
    // ing23a are two indices, store 2 and ingredient 3.
    for (const char* name : {"item12n", "drop1x05", "b17", "ing23a", "equip2am", "m48tokens", "message3text"}) {
        ASSERT_TRUE(write_field(state, name, "7")) << name;
    }
    EXPECT_EQ(state.bag[12].id, 7);
    EXPECT_EQ(state.drops.drop[1].items[5], 7);
    EXPECT_EQ(state.grid[17], 7);
    EXPECT_EQ(state.store.storemake[2].ing[3].amount, 7);
    EXPECT_EQ(state.equip[armor_slot].amount, 7);
    EXPECT_EQ(state.spots.m[48].tokens, 7);
    EXPECT_EQ(state.level.messagetext[3], "7");
}

TEST(Fields, ValuesAreSpelledInTheGamesTerms) {
    GameState state;
    state.play.canexit = CanExit::leaving;
    state.play.enteringarea = EnteringArea::backtomap;
    state.play.teleuse = TeleUse::gliding;
    // One field can draw on two members: while gliding, teleuse reads as the value of teleglide,
    // here 15.
    state.play.teleglide = 15;
    state.level.levelcode = maze_levelcode;
    state.level.entrypoint = EntryPoint::logout;
    state.orders.run_challenge(12);
    state.action.inwater = 0.5;
    state.action.lastmove = Pose::reappear;
    state.status.burning = true;

    const std::pair<const char*, const char*> expected[] = {
        {"canexit", "2"},         {"enteringarea", "backtomap"}, {"teleuse", "15"},       {"levelcode", "maze"},
        {"entrypoint", "logout"}, {"challengemode", "12"},       {"inwater", "0.5"},      {"lastmove", "reappear"},
        {"burning", "1"},         {"booktoread", "0"},           {"minecartmoving", "0"},
    };
    // Writing the spelled values into a fresh state must rebuild the first one, which shows that
    // both directions agree. The last comparison makes sure that the dump does tell such a state
    // from an untouched one.
    GameState copy;
    for (const auto& [name, value] : expected) {
        EXPECT_EQ(read_field(state, name), value) << name;
        EXPECT_TRUE(write_field(copy, name, value)) << name;
    }
    EXPECT_TRUE(dump_fields(copy) == dump_fields(state));
    EXPECT_FALSE(dump_fields(copy) == dump_fields(GameState{}));
}

TEST(Fields, UnknownNamesAndBadValuesChangeNothing) {
    // These are unknown names, indices out of range, and values that are no number or outside what
    // the field takes. drop0x11 is refused although the listing spans drop0x01 to drop9x20, so
    // that span does not promise every number between.
    const std::pair<const char*, const char*> refused[] = {
        {"helth", "1"},    {"item65n", "1"},          {"b0", "1"},
        {"drop0x11", "1"}, {"health", "full"},        {"health", "1.5"},
        {"burning", "2"},  {"canexit", "3"},          {"mapx", "west"},
        {"teleuse", "-1"}, {"challengemode", "soon"},
    };
    GameState state;
    for (const auto& [name, value] : refused) EXPECT_FALSE(write_field(state, name, value)) << name << ' ' << value;
    // A refused write must leave nothing half done, so the state still dumps like a new one.
    EXPECT_TRUE(dump_fields(state) == dump_fields(GameState{}));
    EXPECT_EQ(read_field(state, "helth"), std::nullopt);
}

TEST(Fields, EveryFieldTakesBackItsOwnValue) {
    GameState state;
    const std::string dump = dump_fields(state);
    for (const std::string_view line : split(dump, "\n")) {
        // Splitting at line breaks can leave an empty piece, which has no name to write.
        if (line.empty()) continue;
        const auto name_and_value = split(line, "=");
        EXPECT_TRUE(write_field(state, name_and_value[0], name_and_value[1])) << line;
    }
    EXPECT_TRUE(dump_fields(state) == dump);
}

TEST(Fields, TheListingGivesEachFamilyByItsNumbers) {
    const std::string listing = field_families();
    // The line breaks on both sides make each match a whole line, so health is not found inside a
    // longer name.
    for (const char* line : {"\nitem#n               item1n to item64n\n",
                             "\ndrop#x#              drop0x01 to drop9x20\n", "\nhealth\n", "\ncurrentmusic\n"}) {
        EXPECT_NE(listing.find(line), listing.npos) << line;
    }
    EXPECT_EQ(listing.find("\nitem1n"), listing.npos);
}

} // namespace
} // namespace vandrel
