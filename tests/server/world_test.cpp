/*
 * Feeds faulty TOML files to the world's reader and checks, and looks for the report that should
 * name each fault. The first table goes into a sandbox's own world, through read_world and
 * check_references, and what was reported before the file was added is taken away. The second goes
 * into a copy of the shipped world, where check_world lists the problems and load_world throws on
 * some of them. One more test puts the first table's first row through the whole program and looks
 * at its exit status and output.
 */
#include "program.hpp"
#include "server/service.hpp"
#include "server/world/check.hpp"

#include <csignal>
#include <fstream>
#include <gmock/gmock.h>

namespace vandrel::server {
namespace {

// A file to put under the sandbox's world folder, its whole text, and a part of the one new line
// that it must cause. The report may stop after the place, as "a.toml:2: " does, which leaves the
// wording open.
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
    // Without its chance, a gem cutter's price would stand where the cutter never reads it.
    {"meadow/z.toml", "[stores.3001]\nowner = 'Cutter:1:2:3:4:5:6'\nprice = 9", "z.toml:1: `3001` lacks `gem_chance`"},
    {"z.toml", "[[orders]]\ncode = 2001\nkind = 'stars'\ntext = ''", "z.toml:2: `code` is a level type"},
    {"z.toml", "[[orders]]\ncode = 11\nkind = 'stars'\ntext = ''", "z.toml:2: order 11 is already given at"},
    {"z.toml", "[[orders]]\ncode = 13\nkind = 'hordes'\ntext = ''\nitem = 101",
     "z.toml:5: `item` is read only by an \"items\" order"},
    {"z.toml", "[[orders]]\ncode = 13\nkind = 'items'\ntext = ''\nitem = 101\namount = 2\nspot = 3",
     "z.toml:7: `spot` is read only by a boss battle"},
    {"cave/a.toml", "[levels.1]\nmap = '.'\nfinal_zone = true\nreturn_to = 'test'",
     "a.toml:4: `return_to` cannot go with"},
    {"cave/a.toml", "[levels.1]\nmap = '.'\nextra2 = 'meadow 45'\nreturn_to = 'atstart'",
     "a.toml:4: `return_to` cannot go with `extra2`"},
    {"cave/a.toml", "[levels.1]\nmap = '.'\nfinal_zone = true\nextra2 = 'meadow 45'",
     "a.toml:4: `extra2` cannot go with"},
};

// What the reader and the reference check find.
std::vector<std::string> problems_in(const Sandbox& sandbox) {
    // One list goes through both steps. read_world runs first, since its result is an argument of
    // check_references, and the references are checked even where the reader has already found
    // something.
    Problems problems;
    check_references(read_world(sandbox / "world", problems), {}, problems);
    std::vector<std::string> lines;
    for (const Problem& problem : problems) lines.push_back(problem.line());
    return lines;
}

TEST(WorldFiles, EachSlipIsReportedOnceWithItsLine) {
    for (const auto& [file, text, report] : slips) {
        // A new sandbox for each row, so that no file of an earlier row is there when the next is
        // read.
        const Sandbox sandbox;
        const std::vector<std::string> before = problems_in(sandbox);
        sandbox.write(std::string("world/") + file, text);
        std::vector<std::string> added = problems_in(sandbox);
        // Whole lines are compared, place and all: what the sandbox's world is reported for
        // without the slip drops out, and what the slip causes stays, even if it is reported
        // against another file.
        std::erase_if(added, [&](const std::string& line) { return std::ranges::count(before, line) != 0; });
        // Two reports of one slip fail as surely as none. Being an ASSERT, it also ends the test
        // before front() is called on an empty list.
        ASSERT_EQ(added.size(), 1u) << text << "\n" << testing::PrintToString(added);
        EXPECT_THAT(added.front(), testing::HasSubstr(report));
    }
}

TEST(WorldFiles, AFaultFailsTheCheckAndTheStart) {
    const Sandbox sandbox;
    sandbox.write(std::string("world/") + slips[0].file, slips[0].text);
    // The empty list of flags is a plain start, which must refuse the same fault that the check
    // refuses.
    for (const auto& flags : {std::vector<std::string>{"--check-world"}, {}}) {
        Program server(sandbox, flags);
        EXPECT_EQ(server.stop(SIGKILL), 1);
        EXPECT_THAT(server.output(), testing::HasSubstr(slips[0].report));
    }
}

// A newcomer's mistakes, each in a file added to the shipped world, which is sound. An encounter of its own opens store
// 9 from its mat; the knight arrives in it on the test spot.
constexpr const char* encounter = "[levels.7]\nlegend = 'T=345 m=494'\nstores = [9]\nmap = '<T.m'\n";

struct Mistake {
    std::string file;
    // A string rather than a literal, since many rows join `encounter` and a store's text.
    std::string text;
    std::string report; // the problem's file, line and text
    // Set where load_world must throw as well; without it, check_world reports the mistake but the
    // world still loads.
    bool stops_the_server = false;
};

const Mistake mistakes[]{
    {"zz.toml", "[[orders]]\ncode = 108\nkind = 'hordes'\ntext = 'Again!'", "zz.toml:2: order 108 is already given at ",
     true},
    {"enemyzone1/zz.toml", std::string(encounter) + "[stores.9]\nwares = [[9, 5000, 260, 'Sharp.']]",
     "zz.toml:6: item 9 is sold at wear 5000, but wear is at most 1000"},
    {"enemyzone1/zz.toml", "[stores.3001]\nowner = 'Cutter:1:2:3:4:5:6'\nwares = [[9, 1, 9, '']]",
     "zz.toml:3: `wares` is ignored by a gem cutter (3000 to 3499), which reads only price, gem_chance", true},
    {"enemyzone1/zz.toml", "[stores.3500]\nprice = 5",
     "zz.toml:2: `price` is ignored, since the game builds store 3500 in", true},
    {"enemyzone1/zz.toml", std::string(encounter) + "[stores.9]\nwares = [[900, 1, 100, '']]",
     "zz.toml:6: item 900 cannot be handed over by a shop"},
    {"enemyzone1/zz.toml", std::string(encounter) + "[stores.9]\nwares = [[152, 3, 0, '']]",
     "zz.toml:6: item 152 is sold for nothing"},
    // Whoever buys them, the strawberries' own line is named.
    {"enemyzone1/zz.toml",
     std::string(encounter) + "[stores.9]\nwares = [\n  [50, 5, 10, ''],\n  [101, 100000, 2, '']\n]",
     "zz.toml:8: item 101 can be bought for "},
    {"enemyzone1/zz.toml", "[levels.7]\nlegend = 'T=345'\nmap = '''\n<T.....@░░\n.......░g░\n.......░░░\n'''",
     "zz.toml:5: tile 901 at 8,1 stands under tile 160 at 7,0, where nothing can stand"},
};

// A copy of the shipped world with the game's tiles, art and music beside it.
class ShippedWorld {
public:
    // The world is copied, since the test writes into it, while the assets and music are only
    // linked. They lie beside the world's folder so that "../music" from there finds them.
    ShippedWorld() {
        std::filesystem::create_directory(sandbox_ / "shipped");
        std::filesystem::copy(beside_program("world"), world(), std::filesystem::copy_options::recursive);
        for (const char* beside : {"assets", "music"})
            std::filesystem::create_directory_symlink(beside_program(beside), sandbox_ / "shipped" / beside);
    }

    std::filesystem::path world() const { return sandbox_ / "shipped" / "world"; }

private:
    Sandbox sandbox_;
};

TEST(WorldFiles, EachMistakeIsNamedAtItsOwnLine) {
    for (const auto& [file, text, report, stops_the_server] : mistakes) {
        const ShippedWorld shipped;
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before check_world reads it. A named stream could still hold it in its buffer.
        std::ofstream(shipped.world() / file) << text << "\n";
        std::vector<std::string> lines;
        for (const Problem& problem : check_world(shipped.world(), shipped.world() / "../music"))
            lines.push_back(problem.line());
        ASSERT_FALSE(lines.empty()) << text;
        // Every line names the mistake's own line, though it may break a rule more than once there.
        const std::string at = report.substr(0, report.find(": ") + 2);
        for (const std::string& line : lines) EXPECT_THAT(line, testing::HasSubstr("/" + at)) << text;
        EXPECT_THAT(lines.front(), testing::HasSubstr(report));
        bool started = true;
        try {
            load_world(shipped.world());
        } catch (const std::runtime_error&) {
            started = false;
        }
        // Only a std::runtime_error counts as a refusal to start; an exception of another kind
        // fails the test by itself.
        EXPECT_EQ(!started, stops_the_server) << text;
    }
}

} // namespace
} // namespace vandrel::server
