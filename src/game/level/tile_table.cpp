/*
 * Says what is made of each tile code: which clip and picture, on which layer, under what
 * condition, and which flags or counters it touches. `rules` is a constant table, so whatever
 * depends on the running game is held as a function that is handed the state. The table is indexed
 * by code on first use, and tile_rules hands out the list for one code. Table order survives in
 * those lists, and some tiles depend on it.
 */
#include "game/level/tile_table.hpp"

#include "game/shell/training.hpp"

#include <vector>

namespace vandrel {
namespace {

using Rule = TileRule;
using State = const GameState&;

constexpr int as_made = TileRule::as_made;
// The index has room up to this code, and index_rules fills it without a check of its own, so a
// rule with a higher code needs this raised first. The highest at present is BOSS_Skull at 1002.
constexpr int last_tile_code = 1002;

// These are node paths, and other code relies on some of them. start_spot.cpp treats a cell as
// blocked when `walls` or `walls2` covers its middle, and still_tile.cpp puts `back` lowest and
// paths that begin with "fore" highest.
constexpr std::string_view walls = "ground.walls";
constexpr std::string_view walls2 = "ground.walls2";
constexpr std::string_view back = "ground.back";
constexpr std::string_view thefloor = "ground.thefloor";
constexpr std::string_view groundfore = "ground.groundfore";
constexpr std::string_view groundlights = "ground.groundlights";
constexpr std::string_view doorzone = "ground.doorzone";
constexpr std::string_view powerups = "ground.powerups";
constexpr std::string_view tracks = "ground.tracks";
constexpr std::string_view steps = "ground.steps";
constexpr std::string_view water = "ground.water";
constexpr std::string_view water2 = "ground.water2";
// Glowing melt is placed twice, once in the ground and once among the lights, so code 295 and, in
// molten water, 400 to 414 need a rule for each layer.
constexpr std::string_view lavalights = "ground.lavalights";
constexpr std::string_view lavalights_over = "lights.lavalights";
constexpr std::string_view enemies = "ground.enemies";
constexpr std::string_view overhead = "fore.fore";

// Conditions

bool by_night(State state) {
    // by_night and by_day are exact opposites, so a tile with a rule for each gets one of them at
    // a time. Code 360 goes to `groundfore` by day and to `groundlights` by night.
    return state.clock.night();
}
bool by_day(State state) {
    return !state.clock.night();
}
bool outside_desert(State state) {
    // Code 105 keeps its small block in the desert but loses its piece on `back`.
    return state.level.leveltypename != Theme::desert;
}
bool in_ship(State state) {
    // Code 345 gives a door named "testspot" either way, so a start there can be found. In the
    // ship it is picture 2, and elsewhere an unseen picture 1.
    return state.level.areaname == "alienship";
}
bool outside_ship(State state) {
    return !in_ship(state);
}
bool in_town(State state) {
    return state.level.leveltype == town_level;
}
bool trash_left(State state) {
    return !state.trash.gottrash;
}
bool off_todays_level(State state) {
    return state.level.leveltype != state.orders.chalcode;
}
bool in_challenge(State state) {
    // Wider than `scoring`, since a challenge that is still starting or being turned off counts
    // here too.
    return state.orders.challengemode != ChallengeMode::none;
}

// Quest master mode scores without a running challenge. Codes 650 to 653 depend on this, while the
// star shard at 654 is placed regardless.
bool scoring(State state) {
    return state.orders.challengemode == ChallengeMode::running || state.orders.questmastermode;
}

bool finish_open(State state) {
    return state.orders.todaysorderscomplete != OrderProgress::done || state.orders.questmastermode ||
           in_training(state);
}

// Healing water looks plain once it is spent.
template <WaterType type>
bool water_looks(State state) {
    // For code 400 in a cure level, the cure rule passes at first and gives picture 25; once the
    // water is used the type counts as `none` and gives picture 1. A water type without a rule of
    // its own would leave 400 to 414 empty.
    const bool spent = state.level.watertype == WaterType::cure && state.action.fairywater == FairyWater::used;
    return (spent ? WaterType::none : state.level.watertype) == type;
}

bool not_slime(State state) {
    // Deep water has two looks, slime and everything else. The raw type will do here, because
    // being spent changes only cure water, which is not slime in either state.
    return state.level.watertype != WaterType::slime;
}

// Reads the flag that the first teleporter of a colour raises through `placed`. At the first 225
// `teleredset` is false, so the "telered1" rule applies and sets it; the next 225 finds it true
// and becomes "telered2".
template <bool Zone::*set>
bool paired(State state) {
    return state.play.*set;
}

// Flags and counters

template <bool LevelRecord::*flag>
bool& made(GameState& state) {
    // reset_run clears these exit flags before the build starts, so that each exit can be made
    // once. Codes 347 and 348 share `exitextra2`: whichever is built first becomes "extra2", and
    // the other is not made.
    return state.level.*flag;
}

// The pointer is to a member of Zone, so `play` has to be a Zone or derive from one. The reference
// lets the flag be set as well as read.
template <bool Zone::*flag>
bool& placed(GameState& state) {
    return state.play.*flag;
}

// A rule that is to add to the level's total must count through this, as those made by `monster`
// do. The fire wheels, 941 to 943, are `moving` but not counted.
int& monsters(GameState& state) {
    return state.play.totalmonsters;
}
int& villager_spots(GameState& state) {
    return state.town.civilianzonenumber;
}
int& trash_spots(GameState& state) {
    return state.trash.trashspotnumber;
}

// Kinds of rule

constexpr Rule one(int code, std::string_view clip, int picture, std::string_view layer) {
    return {code, code, clip, picture, layer};
}

constexpr Rule monster(Rule rule) {
    return rule.counting(monsters).moving();
}

constexpr Rule walkers(int first, int last, int type) {
    return monster({first, last, "Enemy1", type, enemies}).at(32, 60);
}

constexpr Rule pick_ups(int first, int last, int item) {
    return {first, last, "AllItems_PickUps", item, powerups};
}
// start_spot.cpp looks these names up, for instance "exit2" for a knight who comes in from the
// left. A name changed only here would leave him to the fallback.
constexpr Rule door(int code, int picture, std::string_view name) {
    return one(code, "Exit", picture, doorzone).named(name).moving();
}

// A code may fall under several rules, and each one whose condition holds adds its piece. Code 203
// lies only in the range 200 to 205 and gets a floor mark, while 200 also lies in 200 to 202 and
// gets a block on `walls2` as well. A range shares its layer and modifiers, so codes that need
// their own, like 374 and 375 at night, get separate rules.
constexpr Rule rules[] = {
    // Walls
    {2, 9, "Bushes", 1, walls},
    {10, 19, "GreyBricks", 1, walls},
    {20, 29, "BrownCave", 1, walls},
    {30, 39, "BlueBricks", 1, walls},
    {40, 49, "GlowBricks", 1, walls},
    {50, 59, "AlienBricks", 1, walls},
    one(87, "Bushes", 3, walls).unseen(),
    one(88, "Bushes", 4, walls).at(0, -64).unseen(),

    // Small blocks, and what lies under the bushes
    {100, 149, "SmallBlocks", 1, walls},
    {103, 104, "AccessAbove", 8, back},
    one(105, "SmallBlocks", 7, back).when(outside_desert),

    // Large pieces. The knight walks behind the tops of the tall ones.
    {150, 153, "BigBlocks", 1, walls},
    one(154, "BigBlocks", 6, overhead),
    one(154, "BigBlocks", 7, walls),
    {155, 156, "BigBlocks", 6, walls},
    one(157, "BigBlocks", 10, overhead),
    one(157, "BigBlocks", 9, walls).unseen(),
    one(157, "BigBlocks", 8, back),
    {158, 159, "BigBlocks", 9, walls},
    one(160, "BigBlocks", 11, overhead),
    one(160, "BigBlocks", 12, walls).unseen(),
    one(161, "BigBlocks", 12, walls),
    one(162, "BigBlocks", 15, overhead),
    one(162, "BigBlocks", 14, walls).unseen(),
    one(162, "BigBlocks", 13, back),
    {163, 168, "BigBlocks", 14, walls},
    one(169, "BigBlocks", 6, overhead).at(-200, -200),
    one(169, "BigBlocks", 7, walls).at(-200, -200),
    {170, 180, "BigBlocks", 21, walls},
    {181, 183, "BigBlocks", 32, overhead},
    one(184, "BigBlocks", 6, overhead).at(-136, -136),
    one(184, "BigBlocks", 7, walls).at(-136, -136),
    {185, 189, "BigBlocks", 36, walls},

    // Buildings, pits, tents, homes, posts and cave doors
    {190, 199, "Buildings", 1, walls},
    {261, 262, "AllPaths", 12, walls},
    {450, 475, "Buildings", 21, walls},
    Rule{440, 449, "YardHomes", 1, walls}.named("house"),
    Rule{480, 493, "OtherPosts", 1, walls}.at(0, -45),
    {330, 338, "CaveDoor", 1, walls},

    // Blocks, switches, locks and gates, with their marks on the floor
    {200, 202, "Switches", 1, walls2},
    {200, 205, "Switches", 4, back},
    one(212, "Switches", 17, walls2),
    one(213, "Switches", 35, walls2).raising(placed<&Zone::monsterblockcreated>),
    one(206, "KeyHoles", 1, walls2),
    one(206, "KeyHoles", 2, back),
    one(207, "KeyHoles", 3, walls2),
    one(207, "KeyHoles", 4, back),
    one(208, "KeyHoles", 5, walls2),
    one(208, "KeyHoles", 6, back),
    one(209, "KeyHoles", 7, walls2),
    one(209, "KeyHoles", 8, back),
    {210, 211, "Switches", 40, walls2},
    one(214, "Switches", 20, walls2),
    one(214, "Switches", 31, back),
    {215, 219, "Switches", 21, back},
    pick_ups(220, 220, 355),
    one(221, "Switches", 32, walls2),
    one(221, "Switches", 33, back),

    // Signs, each read from the cell below
    one(222, "Signposts", 1, walls),
    one(222, "Signposts", 4, back).at(0, 64).unseen().named("signpost1zone"),
    one(223, "Signposts", 2, walls),
    one(223, "Signposts", 5, back).at(0, 64).unseen().named("signpost2zone"),
    one(224, "Signposts", 3, walls),
    one(224, "Signposts", 6, back).at(0, 64).unseen().named("signpost3zone"),

    // Teleporters. The later pads' rule comes first, or the first pad would build both.
    one(225, "Teleporters", 2, doorzone).when(paired<&Zone::teleredset>).named("telered2"),
    one(225, "Teleporters", 1, doorzone).once(placed<&Zone::teleredset>).named("telered1"),
    one(226, "Teleporters", 4, doorzone).when(paired<&Zone::teleblueset>).named("teleblue2"),
    one(226, "Teleporters", 3, doorzone).once(placed<&Zone::teleblueset>).named("teleblue1"),
    one(227, "Teleporters", 6, doorzone).when(paired<&Zone::telegreenset>).named("telegreen2"),
    one(227, "Teleporters", 5, doorzone).once(placed<&Zone::telegreenset>).named("telegreen1"),

    // Exits
    one(340, "MapExit", as_made, doorzone).unseen().named("mapexit"),
    door(341, 1, "exit1").once(made<&LevelRecord::exitup>),
    door(342, 2, "exit2").once(made<&LevelRecord::exitleft>),
    door(343, 3, "exit3").once(made<&LevelRecord::exitdown>),
    door(344, 4, "exit4").once(made<&LevelRecord::exitright>),
    one(345, "TestDoor", 2, doorzone).when(in_ship).named("testspot"),
    one(345, "TestDoor", 1, doorzone).when(outside_ship).unseen().flattened().named("testspot"),
    door(346, 1, "extra1").once(made<&LevelRecord::exitextra1>),
    door(347, 3, "extra2").once(made<&LevelRecord::exitextra2>),
    door(348, 1, "extra2").once(made<&LevelRecord::exitextra2>),

    // Paths, pads and ground decor
    {250, 258, "AllPaths", 1, thefloor},
    one(259, "AllPaths", 10, groundfore).named("chalstart"),
    one(finish_pad_tile, "AllPaths", 11, groundfore).when(finish_open).named("chalfinish"),
    one(263, "AllPaths", 16, groundfore),
    one(264, "AllPaths", 19, groundfore),
    {265, 298, "AccessGround", 1, back},
    // The melt in a glowing crack burns by night as by day.
    one(295, "MoltenLights", 17, lavalights),
    one(295, "MoltenLights", 17, lavalights_over),
    one(299, "AllPaths", 18, groundfore).named("chalstart"),

    // Raised decor. The torch, the window and the doors shine at night.
    one(360, "AccessAbove", 1, groundfore).when(by_day),
    one(360, "AccessAbove", 1, groundlights).when(by_night),
    {361, 368, "AccessAbove", 2, groundfore},
    {369, 370, "AccessAbove", 10, steps},
    one(371, "AccessAbove", 12, groundfore),
    one(372, "AccessAbove", 13, groundfore).when(by_day),
    one(372, "AccessAbove", 13, groundlights).when(by_night).showing("window1"),
    one(373, "AccessAbove", 14, groundfore),
    Rule{374, 375, "AccessAbove", 15, groundfore}.when(by_day),
    one(374, "AccessAbove", 15, groundlights).when(by_night).showing("door1"),
    one(375, "AccessAbove", 16, groundlights).when(by_night).showing("door2"),
    {376, 377, "AccessAbove", 17, groundfore},
    one(378, "AccessAbove", 19, steps),
    {379, 399, "AccessAbove", 20, groundfore},
    // The bridge's rails
    one(380, "Bushes", 1, walls).at(0, -64).unseen(),
    one(380, "Bushes", 1, walls).at(0, 192).unseen(),
    one(380, "Bushes", 1, walls).at(0, 320).unseen(),

    // Tracks, cart switches, conveyors and launchers
    {300, 312, "MineTrack", 1, tracks},
    {308, 309, "MineTrack", 9, walls},
    one(310, "MineTrack", 1, tracks).named("correctiontrackx"),
    one(311, "MineTrack", 3, tracks).named("correctiontracky"),
    one(312, "MineTrack", 15, walls).unseen(),
    one(327, "MineTrack", 14, tracks),
    one(313, "BrownCave", 1, walls).unseen(),
    one(314, "BrownCave", 1, walls).unseen(),
    one(315, "BrownCave", 1, walls).unseen(),
    {313, 315, "CartSwitch", 1, groundfore},
    one(316, "CartSwitch", 4, back).unseen().named("cartcreate1"),
    one(317, "CartSwitch", 4, back).unseen().named("cartcreate2"),
    one(318, "CartSwitch", 4, back).unseen().named("cartcreate3"),
    one(319, "Conveyor", 1, "ground.conv.layer1"),
    one(320, "Conveyor", 2, "ground.conv.layer2"),
    one(321, "Conveyor", 3, "ground.conv.layer4"),
    one(322, "Conveyor", 4, "ground.conv.layer3"),
    {323, 326, "Launchers", 1, "ground.conv"},

    // Water, deep water and ice
    Rule{400, 414, "Water1", 1, water}.when(water_looks<WaterType::none>),
    Rule{400, 414, "Water1", 25, water}.when(water_looks<WaterType::cure>),
    Rule{400, 414, "Water1", 50, water}.when(water_looks<WaterType::slime>),
    Rule{400, 414, "Water1", 75, water}.when(water_looks<WaterType::poison>),
    Rule{400, 414, "Water1", 100, water}.when(water_looks<WaterType::molten>),
    Rule{400, 414, "MoltenLights", 1, lavalights}.when(water_looks<WaterType::molten>),
    Rule{400, 414, "MoltenLights", 1, lavalights_over}.when(water_looks<WaterType::molten>),
    Rule{415, 429, "Water2", 1, water2}.when(not_slime),
    Rule{415, 429, "Water2", 50, water2}.when(water_looks<WaterType::slime>),
    one(339, "Ice", as_made, "ground.ice").faded(0.8),

    // What can be taken or opened
    pick_ups(600, 600, 350),
    one(601, "QuarryRock", as_made, walls),
    pick_ups(602, 604, 352),
    pick_ups(605, 618, 356),
    pick_ups(619, 631, 300),
    pick_ups(650, 650, 390).when(scoring),
    Rule{651, 653, "Multi", 1, powerups}.at(32, 32).when(scoring),
    one(654, "StarShard", as_made, powerups).at(32, 32),
    pick_ups(798, 799, 202),
    {228, 244, "TreasureChests", 1, walls},

    // Markers
    Rule{248, 249, "CancelPads", 1, "ground.cancelpads"}.unseen(),
    one(499, "CivilianZones", as_made, back).when(in_town).unseen().counting(villager_spots).named("czone"),
    Rule{494, 498, "StoreMat", 1, back}.at(0, -45).unseen(),
    one(350, "Water1", 1, powerups).when(trash_left).unseen().counting(trash_spots).named("trash"),
    one(355, "Trap", as_made, enemies).unseen(),
    one(356, "Trap", 10, "ground.traps").unseen(),
    one(357, "Trap", 11, "ground.challengeenemies").unseen(),
    one(247, "Trap", 12, back).unseen(),

    // Enemies and bosses
    walkers(901, 924, 1),
    monster({925, 928, "Enemy21", 1, overhead}).at(32, 60),
    one(929, "Spider1_FallZone", as_made, enemies).unseen(),
    walkers(930, 931, 30),
    walkers(932, 934, 25),
    walkers(935, 940, 35),
    Rule{941, 943, "FireWheel", 1, "fore.backs"}.moving(),
    walkers(944, 949, 44),
    monster({950, 954, "Enemy31", 1, walls}),
    monster({975, 998, "Enemy51", 1, "fore.backs"}),
    monster(one(1000, "BOSS_Blob", 1, "ground.enemies2")),
    monster(one(1001, "BOSS_BigBlob2", 1, "ground.enemies2")),
    monster(one(1002, "BOSS_Skull", 1, "ground.enemies2")),

    // What stands in the way
    one(85, "ChallengeBlock", 1, walls).when(off_todays_level),
    one(86, "ChallengeBlock", 2, walls).when(in_challenge),
    {90, 91, "Boozer", 1, walls},
    one(92, "TollTroll", as_made, walls),
};

using RulesByCode = OneBased<std::vector<const TileRule*>, last_tile_code>;

// The index holds pointers, not copies; they stay good because `rules` lives as long as the
// program. Rules are appended as they are met, so code 154 lists its overhead piece before its
// wall piece.
RulesByCode index_rules() {
    RulesByCode index;
    for (const TileRule& rule : rules) {
        for (int code = rule.first; code <= rule.last; ++code) index[code].push_back(&rule);
    }
    return index;
}

} // namespace

std::span<const TileRule* const> tile_rules(int code) {
    // Built on the first call and not changed afterwards, so a returned span stays valid while the
    // game runs.
    static const RulesByCode index = index_rules();
    // A code outside the index, such as 1003, gets an empty list, and so does a code inside it
    // that no rule names.
    if (!RulesByCode::has(code)) return {};
    return {index[code].data(), index[code].size()};
}

// Must be applied once only, since some results are pieces too: 3 becomes 10, and a second pass
// would turn 10 into 100.
int yardconverter(int piece) {
    // Pieces 60 to 64 become the homes 440 to 444, whose name "house" start_spot.cpp looks for.
    constexpr std::pair<int, int> tiles[] = {
        {3, 10},   {4, 20},   {5, 30},   {10, 100}, {11, 101}, {12, 102}, {13, 103}, {14, 104}, {15, 105},
        {16, 107}, {17, 110}, {30, 184}, {31, 171}, {51, 267}, {52, 268}, {53, 269}, {54, 277}, {55, 278},
        {56, 377}, {57, 370}, {60, 440}, {61, 441}, {62, 442}, {63, 443}, {64, 444}};
    for (const auto& [from, tile] : tiles) {
        if (from == piece) return tile;
    }
    // A piece without an entry is taken as a tile code, so 2 stays 2 and gives bushes.
    return piece;
}

} // namespace vandrel
