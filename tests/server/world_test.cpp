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

} // namespace
} // namespace vandrel::server
