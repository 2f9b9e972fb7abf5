#include "program.hpp"
#include "server/world/check.hpp"

#include <csignal>
#include <gmock/gmock.h>

namespace vandrel::server {
namespace {

struct Slip {
    const char* file;
    const char* text;
    const char* report;
};

constexpr Slip slips[]{
    {"cave/a.toml", "[levels.1]\nmap = '''\n..\n...\n'''", "a.toml:4: this row has 3 cells"},
    {"cave/a.toml", "[levels.1]\nmap = '''\n..\n.é\n'''", "a.toml:4: no legend has \"é\""},
    {"cave/a.toml", "[levels.1]\nmap = '.\n", "a.toml:2: "},
    {"cave/a.toml", "[levels.1]\nmap = '.'\nmuisc = 'x'", "a.toml:3: `muisc` is not one of"},
    {"cave/a.toml", "[levels.101]\nmap = '.'", "a.toml:1: `101` is not a number from 1 to 100"},
    {"cave/a.toml", "[levels.1]\nmap = '.'\nsigns = ['a_b']", "a.toml:1: `1` cannot be stored"},
    {"cave/a.toml", "[levels.1]\nmap = '.'\nstores = [0, 100]\nwater = 'cure'", "a.toml:4: `water` needs store2"},
    {"cave/a.toml", "legend = 'k=605 k=606'", "a.toml:1: `legend` gives \"k\" twice"},
    {"cave/a.toml", "[levels.1]\nmap = '.'\nextra1 = 'meadow 9'", "a.toml:3: there is no level 9 in meadow"},
    {"cave/a.toml", "[levels.1]\nmap = '.'\nstores = [3500, 7]", "a.toml:1: there is no store 7"},
    {"cave/a.toml", "[levels.1]\nmap = '.'\nmusic = 'hush'", "a.toml:1: there is no track \"hush\""},
    {"meadow/z.toml", "[levels.45]\nmap = '.'", "z.toml:1: `45` is given twice"},
    {"meadow/z.toml", "[stores.3000]", "z.toml:1: `3000` is already given"},
    {"z.toml", "[[orders]]\ncode = 2001\nkind = 'stars'\ntext = ''", "z.toml:2: `code` is a level type"},
    {"z.toml", "[[orders]]\ncode = 11\nkind = 'stars'\ntext = ''", "z.toml:1: the next day's order has the same code"},
};

TEST(WorldFiles, EachSlipIsReportedOnceWithItsLine) {
    for (const auto& [file, text, report] : slips) {
        const Sandbox sandbox;
        sandbox.write(std::string("world/") + file, text);
        Problems problems;
        check_references(read_world(sandbox / "world", problems), {}, problems);
        ASSERT_EQ(problems.size(), 1u) << text;
        EXPECT_THAT(problems.front().line(), testing::HasSubstr(report));
    }
}

TEST(WorldFiles, AFaultFailsTheCheckAndTheStart) {
    const Sandbox sandbox;
    sandbox.write(std::string("world/") + slips[0].file, slips[0].text);
    for (const auto& flags : {std::vector<std::string>{"--check-world"}, {}}) {
        Program server(sandbox, flags);
        EXPECT_EQ(server.stop(SIGKILL), 1);
        EXPECT_THAT(server.output(), testing::HasSubstr(slips[0].report));
    }
}

// A level of one area, drawn with its own few tiles, walked with a catalogue in which each of them fills its cell.
struct Walked {
    const char* map;
    const char* report; // empty when everything can be reached
};

void expect_walk(const Walked& walked) {
    const Sandbox sandbox;
    sandbox.write("world/cave/a.toml", std::string("legend = '.=1 W=3 <=342 H=798 $=220 i=339 r=203 b=204 R=200 "
                                                   "B=201 L=207 k=602'\n[levels.1]\nmap = '''\n") +
                                           walked.map + "\n'''");
    Problems problems;
    const World world = read_world(sandbox / "world", problems);
    ASSERT_THAT(problems, testing::IsEmpty()) << walked.map;
    Catalogue catalogue;
    for (const int code : {3, 200, 201, 202, 207, 208, 209}) catalogue[code] = {{0, 0}};
    const Area& area = world.areas.at("cave");
    check_reach(area.levels.at(1), area, catalogue, false, problems);
    if (std::string_view(walked.report).empty()) {
        EXPECT_THAT(problems, testing::IsEmpty()) << walked.map;
        return;
    }
    ASSERT_EQ(problems.size(), 1u) << walked.map;
    EXPECT_THAT(problems.front().line(), testing::HasSubstr(walked.report)) << walked.map;
}

// A switch lays its own colour down and raises the others. A key, once picked up, is kept.
TEST(WorldReach, OnlyOneColourLiesDownAtATime) {
    constexpr Walked walks[]{
        {"<rRbBH", ""},
        {"<rRbBRH", "a.toml:4: tile 798 at 6,0 cannot be reached from 0,0"},
        {"<BbH", "a.toml:4: tile 798 at 3,0 cannot be reached"},
        {"<rRkbBLH", ""},
        {"<LkH", "a.toml:4: tile 602 at 2,0 cannot be reached"},
    };
    for (const Walked& walked : walks) expect_walk(walked);
}

// On ice the knight slides on until a wall stops him, or ground, or a coin.
TEST(WorldReach, TheKnightSlidesOnIce) {
    constexpr Walked walks[]{
        {"<iiiiW\nWWWWHW", ""},
        {"<iiiiW\nWHWWWW", "a.toml:5: tile 798 at 1,1 cannot be reached from 0,0"},
        {"<i$iiW\nWWHWWW", ""},
        {"<ii.iW\nWWWHWW", ""},
        {"<ii.iW\nWWHWWW", "a.toml:5: tile 798 at 2,1 cannot be reached"},
    };
    for (const Walked& walked : walks) expect_walk(walked);
}

} // namespace
} // namespace vandrel::server
