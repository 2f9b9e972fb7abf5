#include "program.hpp"
#include "server/service.hpp"
#include "server/world/check.hpp"

#include <gmock/gmock.h>

namespace vandrel::server {
namespace {

using testing::HasSubstr;

constexpr const char* legend =
    "legend = '.=1 #=2 M=340 >=344 <=342 C=228 L=207 k=602 G=213 e=901 t=225 {=320 J=323 D=615 ~=400 b=103'\n";

std::string joined(const Problems& problems) {
    std::string lines;
    for (const Problem& problem : problems) lines += problem.line() + '\n';
    return lines;
}

World with_cave(const std::string& text) {
    const Sandbox sandbox;
    sandbox.write("world/cave/a.toml", legend + text);
    Problems problems;
    World world = read_world(sandbox / "world", problems);
    EXPECT_EQ(joined(problems), "");
    return world;
}

TEST(WorldRules, TheWalkOpensOnlyWhatCanBeOpened) {
    const Catalogue catalogue = read_catalogue(beside_program("assets") / "tiles.toml");
    const std::pair<const char*, bool> rows[]{
        {"Mb.C", true},   {"M.#.C", false}, {"MkL.C", true},  {"M.LkC", false},   {"MeG.C", true},
        {"M.Ge.", false}, {"Mt#t.C", true}, {"M.{.C", false}, {"MJ####.C", true}, {"MJ#####.C", false},
    };
    for (const auto& [row, reachable] : rows) {
        const World world = with_cave(std::string("[levels.1]\nmap = '") + row + "'");
        Problems problems;
        check_reach(*world.level("cave", 1), *world.area("cave"), catalogue, problems);
        EXPECT_EQ(problems.empty(), reachable) << row;
    }
}

TEST(WorldRules, EachBreachIsNamedWithItsLine) {
    const std::pair<const char*, const char*> breaches[]{
        {"[levels.1]\nmap = '''\nM.\n.t\n'''", "a.toml:5: tile 225 at 1,1 needs 2 of tile 225"},
        {"[levels.1]\nmap = 'ML'", "has no key in this area"},
        {"[levels.1]\nmap = 'MC'\nchests = [[1, 3]]", "a.toml:2: gear is found by the ids"},
        {"[levels.1]\nprize = 4\nmap = 'D'\n[levels.2]\nprize = 4\nmap = 'D'", "shares prize 4 with"},
        {"[levels.1]\nmap = '.'", "a.toml:2: nothing leads to this level"},
        {"[stores.9]\nwares = [[101, 5, 10, '']]\noffers = [[101, 3]]", "item 101 sells for 3 but can be bought for 2"},
    };
    for (const auto& [text, report] : breaches) {
        const World world = with_cave(text);
        Problems problems;
        check_routes(world, {}, problems);
        check_contents(world, {}, {}, problems);
        check_goods(world, {}, problems);
        EXPECT_THAT(joined(problems), HasSubstr(report));
    }
}

TEST(WorldRules, ASideExitNeedsItsOpposite) {
    World world = with_cave("[levels.1]\nmap = 'M>'\n[levels.2]\nmap = '.>'");
    world.beacons[1] = {{.place = {"cave", 1}}};
    Problems problems;
    check_routes(world, {}, problems);
    EXPECT_THAT(joined(problems), HasSubstr("a.toml:4: this level needs a tile 342"));
    EXPECT_THAT(joined(problems), HasSubstr("tile 344 at 1,0 leads to no level"));
}

TEST(WorldFiles, WaterGetsItsShores) {
    const World world = with_cave("[levels.1]\nmap = '''\n....\n.~~~\n.~~~\n~~~~\n'''");
    const auto& cells = world.level("cave", 1)->record.cells.members;
    EXPECT_THAT(std::vector(cells.begin() + 4, cells.begin() + 16),
                testing::ElementsAre(1, 401, 402, 402, 1, 404, 400, 400, 402, 409, 400, 400));
}

} // namespace
} // namespace vandrel::server
