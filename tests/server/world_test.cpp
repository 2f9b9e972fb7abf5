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
    {"cave/a.toml", "[levels.1]\nlegend = 'b=495'\nmap = 'b'\nstores = [0, 7]", "a.toml:4: there is no store 7"},
    {"cave/a.toml", "[levels.1]\nmap = '.'\nstores = [3500]",
     "a.toml:3: store 3500 has no mat in this level (tile 494)"},
    {"cave/a.toml", "[levels.1]\nlegend = 'a=494'\nmap = 'a'\nstores = [6112]",
     "a.toml:4: store 6112 is no kind of store"},
    {"cave/a.toml", "[stores.6112]", "a.toml:1: store 6112 is no kind of store"},
    {"cave/a.toml", "[stores.9]", "a.toml:1: no mat in cave opens store 9"},
    // Each item that the game does not know, wherever it is named.
    {"cave/a.toml", "[levels.1]\nlegend = 'a=494'\nmap = 'a'\nstores = [9]\n[stores.9]\nwares = [[999, 1, 30, '']]",
     "a.toml:6: there is no item 999"},
    {"cave/a.toml", "[levels.1]\nlegend = 'a=494'\nmap = 'a'\nstores = [9]\n[stores.9]\noffers = [[250, 3]]",
     "a.toml:6: there is no item 250"},
    {"cave/a.toml",
     "[levels.1]\nlegend = 'a=494'\nmap = 'a'\nstores = [9]\n[stores.9]\nrecipes = [[101, 1, '', [250, 1]]]",
     "a.toml:6: there is no item 250"},
    {"cave/a.toml", "[levels.1]\nmap = '.'\nchests = [[0, 1001], [0, 250]]", "a.toml:3: there is no item 250"},
    {"cave/a.toml", "[levels.1]\nmap = '.'\nprize = 950", "a.toml:3: there is no item 950"},
    {"cave/a.toml", "[loot]\ntier2 = [101, 250]", "a.toml:2: there is no item 250"},
    {"cave/a.toml", "[loot]\nfish = [[140, 5], [250, 5]]", "a.toml:2: there is no item 250"},
    {"z.toml", "[[orders]]\ncode = 13\nkind = 'items'\ntext = ''\nitem = 250\namount = 1",
     "z.toml:5: there is no item 250"},
    {"cave/a.toml", "[levels.1]\nmap = '.'\nmusic = 'hush'", "a.toml:1: there is no track \"hush\""},
    {"meadow/z.toml", "[levels.45]\nmap = '.'", "z.toml:1: `45` is given twice"},
    {"meadow/z.toml", "[stores.3000]", "z.toml:1: `3000` is already given"},
    {"z.toml", "[[orders]]\ncode = 2001\nkind = 'stars'\ntext = ''", "z.toml:2: `code` is a level type"},
    {"z.toml", "[[orders]]\ncode = 11\nkind = 'stars'\ntext = ''", "z.toml:1: the next day's order has the same code"},
};

// What the reader and the reference check find.
std::vector<std::string> problems_in(const Sandbox& sandbox) {
    Problems problems;
    check_references(read_world(sandbox / "world", problems), {}, problems);
    std::vector<std::string> lines;
    for (const Problem& problem : problems) lines.push_back(problem.line());
    return lines;
}

TEST(WorldFiles, EachSlipIsReportedOnceWithItsLine) {
    for (const auto& [file, text, report] : slips) {
        const Sandbox sandbox;
        const std::vector<std::string> before = problems_in(sandbox);
        sandbox.write(std::string("world/") + file, text);
        std::vector<std::string> added = problems_in(sandbox);
        std::erase_if(added, [&](const std::string& line) { return std::ranges::count(before, line) != 0; });
        ASSERT_EQ(added.size(), 1u) << text << "\n" << testing::PrintToString(added);
        EXPECT_THAT(added.front(), testing::HasSubstr(report));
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

} // namespace
} // namespace vandrel::server
