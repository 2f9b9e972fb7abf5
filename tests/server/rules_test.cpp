#include "program.hpp"
#include "server/service.hpp"
#include "server/world/check.hpp"

#include <fmt/format.h>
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

// A level's file is given the legend; a file of the world's own keys is written as it is.
World with_file(const std::string& file, const std::string& text) {
    const Sandbox sandbox;
    sandbox.write("world/" + file, (file.find('/') != std::string::npos ? legend : "") + text);
    Problems problems;
    World world = read_world(sandbox / "world", problems);
    EXPECT_EQ(joined(problems), "");
    return world;
}

World with_cave(const std::string& text) {
    return with_file("cave/a.toml", text);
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
        check_reach(*world.level("cave", 1), *world.area("cave"), catalogue, false, problems);
        EXPECT_EQ(problems.empty(), reachable) << row;
    }
}

// The walk keeps what the knight brings from cell to cell. `fault` is empty where everything can be reached.
void expect_walks(const std::vector<std::pair<const char*, const char*>>& walks) {
    const Catalogue catalogue = read_catalogue(beside_program("assets") / "tiles.toml");
    for (const auto& [map, fault] : walks) {
        const World world =
            with_cave(std::string("[levels.1]\nlegend = 'r=203 b=204 R=200 B=201 i=339 H=798 $=220'\n") +
                      "map = '''\n" + map + "\n'''");
        Problems problems;
        check_reach(*world.level("cave", 1), *world.area("cave"), catalogue, false, problems);
        if (std::string_view(fault).empty()) EXPECT_EQ(joined(problems), "") << map;
        else EXPECT_THAT(joined(problems), HasSubstr(fault)) << map;
    }
}

// A switch lays its own colour down and raises the others'. A key, once picked up, is kept.
TEST(WorldRules, TheWalkLaysOneColourDownAtATime) {
    expect_walks({
        {"MrRbBH", ""},
        {"MrRbBRH", "a.toml:5: tile 798 at 6,0 cannot be reached from 0,0"},
        {"MBbH", "a.toml:5: tile 798 at 3,0 cannot be reached"},
        {"MrRkbBLH", ""},
    });
}

// On ice the knight slides on until a wall stops him, or ground, or a coin.
TEST(WorldRules, TheWalkSlidesOnIce) {
    expect_walks({
        {"Miiii#\n####H#", ""},
        {"Miiii#\n#H####", "a.toml:6: tile 798 at 1,1 cannot be reached from 0,0"},
        {"Mi$ii#\n##H###", ""},
        {"Mii.i#\n###H##", ""},
        {"Mii.i#\n##H###", "a.toml:6: tile 798 at 2,1 cannot be reached"},
    });
}

TEST(WorldRules, AKnightWhoComesInBelowAFinishPadIsWalkedFromThere) {
    const Catalogue catalogue = read_catalogue(beside_program("assets") / "tiles.toml");
    const World world = with_cave("[levels.1]\nlegend = 'F=260'\nmap = '''\nMeGF\n##..\n'''");
    for (const bool below_finish : {false, true}) {
        Problems problems;
        check_reach(*world.level("cave", 1), *world.area("cave"), catalogue, below_finish, problems);
        EXPECT_EQ(problems.empty(), !below_finish);
    }

    World runs = with_cave("[levels.1]\ncourse = 'g4'\nlegend = 'S=259 F=260'\nmap = 'MSF'\n"
                           "[levels.2]\nextra1 = 'cave 3'\nlegend = 'F=260'\nmap = 'MF'\n[levels.3]\nmap = 'M'\n"
                           "[levels.4]\nextra1 = 'cave 5'\nreturn_to = 'test'\nlegend = 'F=260'\nmap = 'MF'\n"
                           "[levels.5]\nmap = 'M'");
    runs.courses["g4"] = 6;
    EXPECT_EQ(entered_below_finish(runs), (std::set<const Level*>{runs.level("cave", 1), runs.level("cave", 3)}));
}

TEST(WorldRules, EachBreachIsNamedWithItsLine) {
    const std::tuple<const char*, const char*, const char*> breaches[]{
        {"cave/a.toml", "[levels.1]\nmap = '''\nM.\n.t\n'''", "a.toml:5: tile 225 at 1,1 needs 2 of tile 225"},
        {"cave/a.toml", "[levels.1]\nmap = 'ML'", "has no key in this area"},
        {"cave/a.toml", "[levels.1]\nmap = 'MC'\nchests = [[1, 3]]", "a.toml:4: gear is found by the ids"},
        {"cave/a.toml", "[levels.1]\nprize = 4\nmap = 'D'\n[levels.2]\nprize = 4\nmap = 'D'", "shares prize 4 with"},
        {"cave/a.toml", "[levels.1]\nmap = '.'", "a.toml:2: nothing leads to this level"},
        {"cave/a.toml", "[stores.9]\nwares = [[101, 5, 10, '']]\noffers = [[101, 3]]",
         "a.toml:3: item 101 can be bought for 2 but sells for 3 at "},
        // A track beside the spot is not enough: the cart comes down in the cell below it.
        {"cave/a.toml", "[levels.1]\nlegend = 's=313 p=316 r=302'\nmap = '''\nspr\n...\n'''",
         "a.toml:5: tile 316 at 1,0 drops its cart off the track"},
        {"cave/a.toml", "[levels.1]\nlegend = 'w=415'\nmap = 'MJ....ww'",
         "tile 323 at 1,0 throws the knight into deep water"},
        {"cave/a.toml", "[levels.1]\nlegend = 'g=938'\nmap = 'MGeg'",
         "tile 938 at 3,0 never wakes by day, so the monster gate stays shut"},
        {"cave/a.toml", "[levels.1]\nlegend = 'c=631'\nmap = 'Mc'", "tile 631 at 1,0 shows an item but gives nothing"},
        {"treasureroom/a.toml", "[levels.1]\nlegend = 'T=345'\nmap = 'T.'", "a treasure room is left by a side exit"},
        {"tutorial/a.toml", "[levels.74]\nlegend = 'S=259'\nmap = '''\nS\n.\n'''",
         "the tutorial's first level is of the type \"tutorial\""},
        {"cave/a.toml", "[levels.1]\nmap = 'M'", "beacon 1 leads nowhere"},
        {"z.toml", "[courses]\nnowhere = 1", "the course \"nowhere\" is neither an area nor a level's `course`"},
        {"z.toml", "[courses]\nnowhere = 1", "no course keeps score list 3"},
        {"cave/a.toml", "[levels.1]\nmap = 'M'\nstores = [3604]", "a.toml:4: there is no store 3604"},
        // Store 8000 answers a mat of 8003 from a beacon, but not from mystery spot 13.
        {"cave/a.toml", "[levels.1]\nmap = 'M'\nstores = [8003]",
         "a.toml:4: no flight store answers 8016 for this level's store 8003"},
        {"cave/a.toml", "[levels.1]\nmap = 'M'\nstores = [3700, 3701]", "no level has a wheel of junk"},
        {"cave/a.toml", "[levels.1]\nprize = 900\nmap = 'M.'", "no chest holds the amulet (`prize = 900`)"},
    };
    for (const auto& [file, text, report] : breaches) {
        const World world = with_file(file, text);
        Problems problems;
        check_routes(world, {}, problems);
        check_contents(world, {}, {}, problems);
        check_goods(world, {}, problems);
        check_orders(world, {}, problems);
        check_references(world, {}, problems);
        check_arrivals(world, read_art_sizes(beside_program("assets") / "art"), problems);
        EXPECT_THAT(joined(problems), HasSubstr(report)) << text;
    }
}

// Each row: a world, a fault, and whether the checks report it.
void expect_faults(const std::vector<std::tuple<std::string, std::string, bool>>& rows) {
    for (const auto& [text, fault, reported] : rows) {
        const World world = with_cave(text);
        Problems problems;
        check_goods(world, {}, problems);
        check_arrivals(world, read_art_sizes(beside_program("assets") / "art"), problems);
        if (reported) EXPECT_THAT(joined(problems), HasSubstr(fault)) << text;
        else EXPECT_THAT(joined(problems), testing::Not(HasSubstr(fault))) << text;
    }
}

TEST(WorldRules, AWareArrivesAsItIsSold) {
    expect_faults({
        {"[stores.9]\nwares = [[61, 3, 45, '']]", "item 61 is sold 3 at a time, but always comes 1", true},
        {"[stores.9]\nwares = [[61, 1, 15, ''], [165, 5, 220, ''], [60, 10, 60, '']]", "always comes", false},
        {"[stores.9]\nwares = [[167, 5, 220, '']]", "item 167 is sold 5 at a time, but always comes 2", true},
        {"[stores.9]\nwares = [[346, 5, 100, '']]", "item 346 is sold 5 at a time, but always comes 1", true},
        {"[stores.9]\nwares = [[346, 1, 100, ''], [370, 1, 50, '']]", "always comes", false},
        {"[stores.9]\nwares = [[40, 1, 40, ''], [40, 1000, 40, ''], [2, 500, 65, ''], [500, 700, 70, '']]", "wear",
         false},
        {"[stores.9]\nwares = [[40, 1001, 40, '']]", "item 40 is sold at wear 1001, but wear is at most 1000", true},
    });
}

TEST(WorldRules, AnOfferCanBeMet) {
    expect_faults({
        {"[stores.9]\noffers = [[97, 2]]", "item 97 is bought, but nothing gives it", true},
        {"[stores.9]\nwares = [[97, 1, 5, '']]\noffers = [[97, 2]]", "item 97 is bought", false},
        {"[stores.9]\nwares = [[97, 1, 5, '']]\n[stores.80]\noffers = [[97, 100]]",
         "item 97 is bought 100 at a time, but takes a slot each", true},
        {"[stores.9]\nwares = [[101, 5, 10, '']]\n[stores.80]\noffers = [[101, 100]]", "item 101 is bought", false},
    });
}

// The knight arrives on exits, the test spot and below a start pad. Three cells round him stay clear, and he sees
// the boss: it may stand five cells aside and three above, but not four above nor seven aside.
TEST(WorldRules, AnArrivalIsClearAndSeesTheBoss) {
    const std::string level = "[levels.1]\nlegend = 'B=1000 S=259 T=345'\nmap = '''\n";
    const std::string near = "cave 1: tile 901 at ";
    const std::string boss = "cave 1: tile 1000 at ";
    expect_faults({
        {level + "M..e\n'''", near + "3,0 stands within 3 cells of 0,0, where the knight arrives", true},
        {level + "M...e\n'''", near, false},
        {level + "T...\n....\n....\n...e\n'''", near + "3,3 stands within 3 cells of 0,0", true},
        {level + "S...\n....\n....\n....\ne...\n'''", near + "0,4 stands within 3 cells of 0,1", true},
        {level + ".....B\n......\n......\nM.....\n'''", boss, false},
        {level + ".....B\n......\n......\n......\nM.....\n'''", boss + "5,0 is out of view from 0,4", true},
        {level + ".......B\n........\n........\nM.......\n'''", boss + "7,0 is out of view from 0,3", true},
    });
}

TEST(WorldRules, ALinearRunEndsAtAFinishPadOfItsOwn) {
    const auto run = [](const std::string& levels) {
        World world = with_cave("[levels.1]\ntype = 5\nextra1 = 'cave 2'\nlegend = 'S=259'\nmap = 'MS'\n" + levels);
        world.calendar.orders.push_back({.code = 5, .kind = "linear"});
        Problems problems;
        check_orders(world, {}, problems);
        return joined(problems);
    };
    const std::string fault = "a.toml:2: the run of order 5 that starts here comes to no finish pad of its own";
    const std::string second = "[levels.2]\nlegend = 'S=259'\nmap = 'S>'\n";
    const std::string last = "[levels.3]\nlegend = 'F=260'\nmap = '<F'\n";
    // The finish pad counts in a level of the order's type, or of the type of the run's first level.
    EXPECT_THAT(run(second + last + "type = 5"), testing::Not(HasSubstr(fault)));
    EXPECT_THAT(run("[levels.2]\ntype = 7\nlegend = 'S=259'\nmap = 'S>'\n" + last + "type = 7"),
                testing::Not(HasSubstr(fault)));
    EXPECT_THAT(run(second + last + "type = 7"), HasSubstr(fault));
    EXPECT_THAT(run("[levels.2]\nlegend = 'S=259'\nmap = 'S.'\n" + last + "type = 5"), HasSubstr(fault));
}

// Any finish pad ends a quest master's run, whatever the level's type.
TEST(WorldRules, AQuestComesToAFinishPad) {
    const auto quest = [](const std::string& last) {
        World world =
            with_cave("[stores.20001]\nprice = 5\nquest = 'cave 2'\n[levels.2]\nlegend = 'S=259'\nmap = 'S>'\n"
                      "[levels.3]\ntype = 7\nlegend = 'F=260'\nmap = '" +
                      last + "'\n");
        Problems problems;
        check_orders(world, {}, problems);
        return joined(problems);
    };
    const std::string fault = "a.toml:2: the quest of store 20001 comes to no finish pad";
    EXPECT_THAT(quest("<F"), testing::Not(HasSubstr(fault)));
    EXPECT_THAT(quest("<."), HasSubstr(fault));
}

TEST(WorldRules, AnOrderAsksForWhatCanBeHad) {
    World world = with_cave("[levels.1]\nchests = [[0, 418]]\nlegend = 'c=228'\nmap = 'Mc'");
    for (const int item : {101, 418, 419})
        world.calendar.orders.push_back({.code = item, .kind = "items", .first = item});
    Problems problems;
    check_orders(world, {}, problems);
    const std::string lines = joined(problems);
    EXPECT_THAT(lines, testing::Not(HasSubstr("item 101, which")));
    EXPECT_THAT(lines, testing::Not(HasSubstr("item 418, which")));
    EXPECT_THAT(lines, HasSubstr("order 419 asks for item 419, which nothing gives"));
}

TEST(WorldRules, TheWholesalerPaysForAHundred) {
    const auto sold = [](int price) {
        const World world =
            with_cave(fmt::format("[stores.9]\nwares = [[101, 5, 10, '']]\n[stores.80]\noffers = [[101, {}]]", price));
        Problems problems;
        check_goods(world, {}, problems);
        return joined(problems);
    };
    EXPECT_THAT(sold(150), testing::Not(HasSubstr("sells for")));
    EXPECT_THAT(sold(250), HasSubstr("item 101 can be bought for 200 a hundred but sells for 250 a hundred"));
}

TEST(WorldRules, AStarterYardHasItsWayOutItsWayInAndAHouse) {
    const World blank = with_file("cave/a.toml", "");
    Problems problems;
    check_contents(blank, {}, {}, problems);
    const std::string lines = joined(problems);
    EXPECT_THAT(lines, HasSubstr("tile 1 at 0,17 stands where plot 1 needs a tile 342"));
    EXPECT_THAT(lines, HasSubstr("tile 1 at 2,17 stands where plot 1 needs a tile 345"));
    EXPECT_THAT(lines, HasSubstr("tile 1 at 14,28 stands where plot 4 needs a tile 343"));
    EXPECT_THAT(lines, HasSubstr("the yard of plot 1 has no house"));
    EXPECT_THAT(lines, HasSubstr("the yard of plot 3 has no water to fish in"));
    EXPECT_THAT(lines, testing::Not(HasSubstr("plot 4 has no water")));

    // Plot 1 with its doorway on the left edge, the spot two cells in, a house and a pond.
    std::string yard = "[yards.1]\nlegend = '<=342 T=345 H=60 ~=400'\nmap = '''\n";
    for (int row = 0; row < 21; ++row) {
        std::string cells(21, '.');
        if (row == 17) cells.replace(0, 3, "<.T");
        if (row == 5) cells[10] = 'H';
        if (row == 9 || row == 10) cells.replace(4, 3, "~~~");
        yard += cells + '\n';
    }
    const Sandbox sandbox;
    sandbox.write("world/yards.toml", yard + "'''\n");
    problems.clear();
    check_contents(read_world(sandbox / "world", problems), {}, {}, problems);
    EXPECT_THAT(joined(problems), testing::Not(HasSubstr("plot 1")));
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

// Where a whole piece fits the banks round a cell, the game shows it, whatever was stored; a run one cell wide, its
// end, the bank at two corners and deep water beside the land show their quarters. Deep water's quarters fade into
// what lies round it (1 to 5) and, where that is land, take the bank as well (5 more for each step).
TEST(WorldFiles, WaterShowsTheWholePieceThatFitsOrItsQuarters) {
    const World world = with_cave("[levels.1]\nmap = '''\n.......\n.~~~~..\n.~~~~~.\n..~....\n..~..~.\n.......\n'''\n"
                                  "[levels.2]\nlegend = 'D=415'\nmap = '''\n~~~~.\n~D~DD\n~~~~.\n'''");
    const struct {
        int level;
        Cell cell;
        int piece;
        std::array<int, 4> quarters;
    } cases[]{
        {1, {1, 1}, 1, {4, 2, 3, 1}},    // the pond's corner
        {1, {3, 1}, 2, {2, 2, 1, 1}},    // its top
        {1, {2, 2}, 15, {1, 1, 5, 5}},   // where the run leaves it, a bank at two corners
        {1, {4, 2}, 15, {1, 5, 2, 2}},   // the shore below, and land at its top right corner
        {1, {5, 2}, 15, {2, 4, 2, 4}},   // the end of a run across
        {1, {2, 3}, 15, {3, 3, 3, 3}},   // a run down, banked on both sides
        {1, {2, 4}, 15, {3, 3, 4, 4}},   // and its end
        {1, {5, 4}, 13, {4, 4, 4, 4}},   // a pool
        {2, {1, 1}, 15, {4, 4, 4, 4}},   // deep water has no pool of its own
        {2, {3, 1}, 15, {4, 22, 4, 22}}, // land at its right corners, beyond the shallows
        {2, {4, 1}, 15, {7, 7, 7, 7}},   // land above and below it
    };
    for (const auto& [number, cell, piece, quarters] : cases) {
        const TileMap map(*world.level("cave", number));
        const int code = map.at(cell);
        const ShoreLook look = shore_look(code, [&](int across, int down) {
            return map.at(cell + Cell{across, down});
        });
        EXPECT_EQ(look.piece, piece) << number << ": " << cell.column << "," << cell.row;
        EXPECT_EQ(look.quarters, quarters) << number << ": " << cell.column << "," << cell.row;
        EXPECT_FALSE(cut_shore(map, cell)) << number << ": " << cell.column << "," << cell.row;
    }
}

// Open water with something afloat shows no bank, so it belongs out on the water, away from land and, for deep water,
// from the shallows.
TEST(WorldRules, NothingFloatsBesideTheBank) {
    const World world = with_cave("[levels.1]\nlegend = 'L=414 R=429 D=415'\nmap = '''\n.~~~~~~\n.L~~~~.\n"
                                  ".~~~L~.\n.~~~~~.\n~~~~~~~\n~DDDDR~\n~~~~~~~\n'''");
    Problems problems;
    check_shores(world, problems);
    ASSERT_EQ(problems.size(), 2U);
    EXPECT_THAT(problems[0].line(), HasSubstr("a.toml:6: tile 414 at 1,1 floats beside the bank"));
    EXPECT_THAT(problems[1].line(), HasSubstr("a.toml:10: tile 429 at 5,5 floats beside the bank"));
}

// The game lays the floor that runs on round a hidden object under it; a pad where the carpet crosses the cobbles
// would leave a hole in one of them. The villager's spot on the jetty is whole, and so is the pad at the carpet's end,
// where one cobble lies beside it: no run goes on through it there.
TEST(WorldRules, NothingHidesItselfWhereTwoFloorsMeet) {
    const World world = with_cave("[levels.1]\nlegend = '[=258 ==252 6=263 V=499 p=385'\nmap = '''\n..=..p.\n"
                                  ".[6[.V.\n..=..p.\n.[[6=..\n'''");
    Problems problems;
    check_hidden_floors(world, problems);
    ASSERT_EQ(problems.size(), 1U) << joined(problems);
    EXPECT_THAT(problems[0].line(), HasSubstr("a.toml:6: tile 263 at 2,1 hides itself where two floors meet"));
}

} // namespace
} // namespace vandrel::server
