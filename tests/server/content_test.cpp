/*
 * Asks a running program for the game's content, compares the replies with the world that the
 * sandbox writes, and checks who may change it. The expected numbers and texts come from that
 * world's files, so both have to be edited together. Reading needs no key, while saving or
 * creating needs the author's key in a header that stays set on the client until it is replaced.
 * The last test needs no program and computes days straight from the loaded calendar.
 */
#include "program.hpp"
#include "records/scripts.hpp"
#include "server/day.hpp"
#include "server/service.hpp"

#include <gmock/gmock.h>
#include <set>

namespace vandrel::server {
namespace {

// The exact count catches a missing or surplus key that `some` does not list. Presence is checked
// apart from the value, so that an expected empty value cannot pass for an absent key.
void expect_reply(const Reply& reply, std::size_t keys, const Form& some) {
    EXPECT_EQ(reply.form().variables().size(), keys);
    for (const auto& [name, value] : some.variables()) {
        EXPECT_TRUE(reply.form().has(name)) << name;
        EXPECT_EQ(reply[name], value) << name;
    }
}

struct Content : testing::Test {
    Sandbox sandbox;
    // A minute before six shows that the hour is cut and not rounded: kinghour is 17.
    Program server{sandbox, {"--now", "2026-06-01T17:59:00Z"}, "the key"};
    Client game{server.url()};

    std::string level(const std::string& name, const std::string& code) {
        return game.post(std::string(scripts::load_level) + "?417",
                         {{"area", name}, {"levelcode", code}})["levelstring"];
    }
    std::string area(const std::string& name) {
        return game.post(scripts::load_area, {{"areaname", name}})["levelstring"];
    }
};

TEST_F(Content, LevelsInheritFromTheirAreaAndTheWorld) {
    // The last numbers show the legends at work on the rows "#M." and ".é#". The area's # is 10
    // and overrides the world's 2, M is the world's 340, the level's dot is 7 and overrides 1, and
    // é is the area's 605: 10, 340, 7, 7, 605, 10.
    EXPECT_THAT(level("meadow", "45"),
                testing::StartsWith("0a1a3a2a0a1a1a0a0aTHEa0a99a0a0a12a0a0a0a0a1000a0a0a0a0a0a100a0aDEADLANDSa0"
                                    "xxxnone_Hello_0_0_0_Meadow________xxx10a340a7a7a605a10a1a1"));
    EXPECT_EQ(read_level(level("meadow", "46")).levelextra2, "45");
    EXPECT_EQ(level("meadow", "47"), "nothing");

    const Zones zones = read_area(area("meadow")).value();
    // Zones are indexed by level code, and 44, which has no level, shows 1. The outer parentheses
    // keep the macro from splitting the braces at their commas.
    EXPECT_EQ((std::array{zones[44], zones[45], zones[46]}), (std::array{1, 9, 8}));
    EXPECT_EQ(area("nowhere"), "");
}

TEST_F(Content, RepliesCarryEveryKey) {
    expect_reply(game.get(scripts::version), 2, {{"gameversion", "10"}});
    // The date is the calendar's first day, so the first order applies: code 11, seven of item
    // 101, prize place 9.
    expect_reply(game.post(scripts::daily_data), 309,
                 {{"maploaded", "1"},
                  {"kinghour", "17"},
                  {"chalcode", "11"},
                  {"chaltype", "items"},
                  {"chalvar1", "101"},
                  {"chalvar2", "7"},
                  {"chalbonus", "9"},
                  {"m48title", "MEADOW & CO"},
                  {"m48code", "45"},
                  {"m48tokens", "3"},
                  {"mystery15", "2"},
                  {"mystery15a", "meadow"},
                  {"mapsuper10z", "0"}});
    // An unknown area gets the world's loot. Item 101 holds the places up to the tenth and 102
    // starts at the eleventh. Fish chances add up, so the second is 60 + 5 = 65.
    expect_reply(game.post(scripts::loot, {{"areaname", "nowhere"}}), 152,
                 {{"drop1xper", "35"}, {"drop1x10", "101"}, {"drop1x11", "102"}, {"fish2", "144"}, {"fish2p", "65"}});
    // The area replaces the items but inherits the chance of 35.
    expect_reply(game.post(scripts::loot, {{"areaname", "meadow"}}), 152, {{"drop1xper", "35"}, {"drop1x20", "150"}});
    expect_reply(
        game.post(scripts::town("meadow"), {{"zonenumber", "46"}}), 41,
        {{"c1", "Ann:1:2:3:4:5:6"}, {"c2", "empty"}, {"tip1", "From the level."}, {"tip30", "From the world."}});
    expect_reply(game.post(scripts::store(100)), 106,
                 {{"storename", "LARDER"},
                  {"nocash", "Too poor."},
                  {"item1am", "5"},
                  {"item1cost", "12"},
                  {"text1", "Fresh & sweet."},
                  {"item2", "0"},
                  {"sellprice1", "2"},
                  {"ing12", "152"},
                  {"ing11a", "3"}});
    expect_reply(game.post(scripts::store(3000)), 106, {{"item1", "25"}, {"item1am", "40"}, {"text2", "No."}});
    // The world lists no store 8110; this flight is the one under 8000.
    expect_reply(game.post(scripts::store(8110)), 106, {{"item1", "FAR"}, {"item1am", "4"}, {"item2", ""}});
    expect_reply(game.post(scripts::store(20000)), 106, {{"item1cost", "2"}, {"text1", "meadow"}, {"item1am", "46"}});
}

TEST_F(Content, BadRequestsAreRefused) {
    EXPECT_EQ(game.post(scripts::load_level, {{"area", "../meadow"}, {"levelcode", "45"}}).status, 400);
    EXPECT_EQ(game.post(scripts::load_level, {{"area", "meadow"}, {"levelcode", "101"}}).status, 400);
    for (const char* plot : {"NaN", "2.5", " 2", "+2", "-2", "0x2", ""}) {
        EXPECT_EQ(game.post(scripts::load_yard, {{"housespot", plot}}).status, 400) << plot;
    }
    EXPECT_EQ(game.post(scripts::load_level, {{"area", "meadow"}, {"levelcode", "1.5"}}).status, 400);
    EXPECT_EQ(game.post(scripts::town("a/../meadow"), {{"zonenumber", "46"}}).status, 400);
    EXPECT_EQ(game.post(scripts::loot).status, 400);
    // Sent raw, because encoding a form would escape the percent sign. Here the escape breaks off
    // after one digit.
    EXPECT_EQ(game.post_raw(scripts::loot, "areaname=%4").status, 400);
    EXPECT_EQ(game.post(scripts::store(101)).status, 404);
    EXPECT_EQ(game.post(scripts::store(8016)).status, 404);
    EXPECT_EQ(game.get(scripts::login).status, 405);
}

TEST_F(Content, OnlyTheAuthorChangesLevels) {
    const std::string shipped = level("meadow", "45");
    Form save{{"area", "meadow"}, {"levelnumber", "45"}, {"create", "false"}, {"string", write_level({})}};
    for (const auto script : {scripts::save_level, scripts::save_area, scripts::create_area}) {
        game.header = "";
        EXPECT_EQ(game.post(script, save).status, 401);
        // The key without its last letter: a matching beginning must not be enough.
        game.header = "Authorization: Bearer the ke";
        EXPECT_EQ(game.post(script, save).status, 403);
    }
    game.header = "Authorization: Bearer the key";
    EXPECT_EQ(game.post(scripts::save_area, save).status, 400);
    // "string" is the last variable, so the added "a1" becomes one field too many in the record.
    EXPECT_EQ(game.post_raw(scripts::save_level, save.encode() + "a1").status, 400);
    EXPECT_EQ(level("meadow", "45"), shipped);

    EXPECT_EQ(game.post(scripts::save_level, save).status, 200);
    EXPECT_EQ(level("meadow", "45"), write_level({}));

    const Program keyless(sandbox);
    game.url = keyless.url();
    game.header = "Authorization: Bearer ";
    EXPECT_EQ(game.post(scripts::save_level, save).status, 403);
}

TEST_F(Content, AnAreaIsStoredOnlyAsTheAreaEditorWritesIt) {
    game.header = "Authorization: Bearer the key";
    const std::string shipped = area("meadow");
    // A lone \xe9 is not UTF-8, \x07 is a control character, and the third is too long.
    for (const AreaString& odd : {AreaString{.levelmusic = "caf\xe9"}, AreaString{.levelmusic = "bell\x07"},
                                  AreaString{.levelmusic = std::string(200'000, 'b')}}) {
        const Reply reply = game.post(scripts::save_area, {{"area", "meadow"}, {"string", write_area(odd)}});
        EXPECT_EQ(reply.status, 400);
        EXPECT_EQ(reply.body.find('\n'), reply.body.size() - 1) << reply.body;
    }
    EXPECT_EQ(area("meadow"), shipped);

    const std::string painted = write_area({3, "Ça grandit", 0, 0, 45, Zones::filled(2)});
    EXPECT_EQ(game.post(scripts::save_area, {{"area", "meadow"}, {"string", painted}})["stat"], "1");
    EXPECT_EQ(area("meadow"), painted);
}

TEST_F(Content, CreatingAnAreaNeverOverwritesOne) {
    game.header = "Authorization: Bearer the key";
    const std::string shipped = area("meadow");
    const std::string painted = write_area({.zones = Zones::filled(2)});
    game.post(scripts::create_area, {{"area", "meadow"}, {"string", painted}});
    // The string sent is not stored: the new area starts blank, and the second request leaves it
    // so.
    game.post(scripts::create_area, {{"area", "fresh"}, {"string", write_level({})}});
    game.post(scripts::create_area, {{"area", "fresh"}, {"string", painted}});
    EXPECT_EQ(area("meadow"), shipped);
    EXPECT_EQ(area("fresh"), write_area({}));

    game.post(scripts::save_area, {{"area", "meadow"}, {"string", painted}});
    EXPECT_EQ(area("meadow"), painted);
}

TEST(Days, ChangeAtMidnightAndOnlyThen) {
    using namespace std::chrono;
    // The sandbox is deleted at the end of this statement, so the world must be read in full by
    // then.
    const auto world = load_world(Sandbox() / "world");
    const auto summary = [&](sys_seconds time) {
        const Day day = day_of(world->calendar, time);
        return std::tuple(day.order.code, day.weather, day.prize_place);
    };
    std::set<std::string_view> weathers;
    std::set<int> places;
    // The range includes a leap day and reaches from before the calendar's first day to after it,
    // so the orders must alternate backwards too.
    for (sys_days date = 2024y / 1 / 1; date < 2028y / 1 / 1; date += days(1)) {
        const auto [code, weather, place] = summary(date);
        ASSERT_EQ(summary(date + 24h - 1s), summary(date));
        ASSERT_NE(std::get<0>(summary(date - 1s)), code);
        weathers.insert(weather);
        places.insert(place);
    }
    EXPECT_THAT(weathers, testing::ElementsAre("fog", "off", "rain"));
    // Thirty different whole numbers from 1 to 30 mean that every place occurs.
    EXPECT_EQ((std::tuple(places.size(), *places.begin(), *places.rbegin())), std::tuple(30u, 1, 30));
}

} // namespace
} // namespace vandrel::server
