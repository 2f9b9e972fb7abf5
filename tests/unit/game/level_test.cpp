#include "engine/clip.hpp"
#include "engine/library.hpp"
#include "game/items/item_table.hpp"
#include "game/level/pause_slide.hpp"
#include "game/level/shades.hpp"
#include "game/level/tile_table.hpp"
#include "play/script.hpp"
#include "play/verbs.hpp"
#include "records/floors.hpp"
#include "records/text.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace vandrel {
namespace {

// What a code builds in this state, as "CLIP PICTURE LAYER" for each object.
std::string objects_of(int code, const GameState& state = {}) {
    std::vector<std::string> objects;
    for (const TileRule* rule : tile_rules(code)) {
        if (rule->test && !rule->test(state)) continue;
        const std::string_view layer = rule->layer.substr(rule->layer.find('.') + 1);
        objects.push_back(fmt::format("{} {} {}", rule->clip, rule->picture_of(code), layer));
    }
    return fmt::format("{}", fmt::join(objects, ", "));
}

TEST(TileTable, OnlyTheUnusedCodesHaveNoRule) {
    constexpr std::pair<int, int> unused[] = {{-5, 1},    {60, 84},   {89, 89},   {93, 99},   {245, 246}, {328, 329},
                                              {349, 349}, {351, 354}, {358, 359}, {430, 439}, {476, 479}, {500, 599},
                                              {632, 649}, {655, 797}, {800, 900}, {955, 974}, {999, 999}, {1003, 1010}};
    for (int code = -5; code <= 1010; ++code) {
        const auto holds_code = [code](auto range) { return code >= range.first && code <= range.second; };
        EXPECT_EQ(tile_rules(code).empty(), std::ranges::any_of(unused, holds_code)) << code;
    }
}

TEST(TileTable, CodesBuildTheirObjectsInOrder) {
    const std::pair<int, const char*> cases[] = {
        {104, "SmallBlocks 5 walls, AccessAbove 9 back"},
        {157, "BigBlocks 10 fore, BigBlocks 9 walls, BigBlocks 8 back"},
        {172, "BigBlocks 23 walls"},
        {189, "BigBlocks 40 walls"},
        {202, "Switches 3 walls2, Switches 6 back"},
        {205, "Switches 9 back"},
        {225, "Teleporters 1 doorzone"},
        {310, "MineTrack 11 tracks, MineTrack 1 tracks"},
        {321, "Conveyor 3 conv.layer4"},
        {380, "AccessAbove 21 groundfore, Bushes 1 walls, Bushes 1 walls, Bushes 1 walls"},
        {475, "Buildings 46 walls"},
        {603, "AllItems_PickUps 353 powerups"},
        {612, "AllItems_PickUps 363 powerups"},
        {650, ""},
        {933, "Enemy1 26 enemies"},
        {935, "Enemy1 35 enemies"},
        {942, "FireWheel 2 backs"},
        {954, "Enemy31 5 walls"},
    };
    for (const auto& [code, objects] : cases) EXPECT_EQ(objects_of(code), objects) << code;
}

TEST(TileTable, TheStateChoosesAmongForms) {
    GameState state;
    state.level.watertype = WaterType::cure;
    EXPECT_EQ(objects_of(405, state), "Water1 30 water");
    state.action.fairywater = FairyWater::used;
    EXPECT_EQ(objects_of(405, state), "Water1 6 water");
    EXPECT_EQ(objects_of(425, state), "Water2 11 water2");
    state.level.watertype = WaterType::slime;
    EXPECT_EQ(objects_of(425, state), "Water2 60 water2");

    state.level.leveltypename = Theme::desert;
    EXPECT_EQ(objects_of(105, state), "SmallBlocks 6 walls");
    state.clock.dayornight = DayOrNight::night;
    EXPECT_EQ(objects_of(372, state), "AccessAbove 13 groundlights");
    state.orders.challengemode = ChallengeMode::turnoff;
    EXPECT_EQ(objects_of(86, state), "ChallengeBlock 2 walls");
    EXPECT_EQ(objects_of(650, state), "");
}

// The game lays a run's floor under what hides itself in it, and the world's check reads the same list: every code
// whose objects are never seen in a town outside the ship hides itself, as do the pads that go on days without a part
// for them, and nothing else does. Every floor is one piece that is seen and stays put.
TEST(TileTable, TheHiddenAndTheFloorsAreThoseOfTheTable) {
    GameState town;
    town.level.leveltype = town_level;
    constexpr int pads_that_go[] = {259, 260, 263, 299};
    for (int code = 1; code <= 1002; ++code) {
        std::vector<const TileRule*> built;
        for (const TileRule* rule : tile_rules(code)) {
            if (!rule->test || rule->test(town)) built.push_back(rule);
        }
        const bool unseen = !built.empty() && std::ranges::all_of(built, [](auto* rule) { return rule->alpha == 0; });
        EXPECT_EQ(hides_itself(code), unseen || std::ranges::count(pads_that_go, code) > 0) << code;
        if (!is_floor(code)) continue;
        ASSERT_EQ(built.size(), 1U) << code;
        EXPECT_TRUE(built[0]->alpha == 1 && !built[0]->moves && built[0]->offset == Point{}) << code;
    }
}

class InLevel : public testing::Test {
protected:
    // Carries out scenario lines, with semicolons between them.
    void run(std::string_view lines) {
        for (const std::string_view line : split(lines, ";")) play::play_line(table, line);
    }

    void SetUp() override { run("level proving 1 40x50; tile 340 39,49; start guest; enter proving 1"); }

    play::Shared shared;
    play::Table table{shared};
    Game& game = table.game();
    GameState& state = game.state;
};

TEST_F(InLevel, EveryCodeBuildsAndAFullGridTakesFiveTicks) {
    for (int code = 1; code <= 1002; ++code) table.level->cells[code] = code;
    game.go(SceneId::game);
    table.wait("the set-up", [&] { return state.play.ingame && game.scene().at("ingame"); });
    table.tick(4);
    EXPECT_EQ(game["ground.doorzone"].find("mapexit")->y, 8 * cell_size);
    table.tick();
    EXPECT_EQ(game["ground.doorzone.mapexit"].y, 49 * cell_size);
    EXPECT_FALSE(game.attached(game.ops.gamecycle));
    table.tick();
    EXPECT_TRUE(game.attached(game.ops.gamecycle));
}

TEST_F(InLevel, LightFollowsStyleWeatherAndGear) {
    const GameState before = state;
    const std::pair<const char*, const char*> cases[] = {
        {"levelshade 1 savedweather rain dayornight night", "2 black rain"},
        {"levelshade 1 savedweather rain questmastermode 1", "1 1 1"},
        {"levelshade 6 savedweather fog", "1 1 trees"},
        {"levelshade 8", "1 1 dayfog"},
        {"levelshade 12", "1 white heavysnow"},
        {"levelshade 4 savedweather rain dayornight night", "1 1 1"},
        {"levelshade 3", "3 red 1"},
        {"levelshade 3 equip3 40", "1 1 1"},
        {"levelshade 2 nightvision 1 equip3 40", "4 1 1"},
        {"levelshade 2 nightvision 2", "1 green 1"},
        {"levelshade 1 dayornight night nightvision 2", "1 1 1"},
        {"levelshade 1 dayornight night nightvision 2 equip3 40", "4 1 1"},
        {"levelshade 1 dayornight night leveltype 9000", "1 1 1"},
        {"levelshade 1 dayornight night leveltype 2002 nightvision 2", "1 green 1"},
    };
    for (const auto& [fields, look] : cases) {
        state = before;
        run(std::string("set savedweather off ") + fields);
        setshades(game);
        const LevelRecord& level = state.level;
        EXPECT_EQ(
            fmt::format("{} {} {}", game["shade2"].picture(), to_word(level.shadecolor), to_word(level.shadefore)),
            look)
            << fields;
    }
}

// As "GROUND FORE NIGHTSHADE-ALPHA GROUND-SHADE-SHOWN SCREEN-SHADE-SHOWN SHADETIME", from a level laid out by day
// with a darkness of 7 that no case asks for. In every case the ground's sheet is tinted as the scenery beyond the
// level is, so that no edge shows between them.
TEST_F(InLevel, TheNightLookDependsOnTheSkyTheTorchAndTheEyes) {
    using D = DayOrNight;
    struct Case {
        D sky;
        bool outdoors;
        bool torch;
        int vision;
        const char* look;
    };
    constexpr const char* untouched = "1 1 0.5 1 1 7";
    const Case cases[] = {
        {D::night, true, false, 0, "2 2 1 1 1 2"}, {D::night, true, false, 1, "1 1 0 1 1 4"},
        {D::night, true, true, 2, "1 1 0 1 1 4"},  {D::night, true, false, 2, untouched},
        {D::night, false, false, 0, untouched},    {D::night, false, true, 0, "1 1 0.5 0 0 7"},
        {D::day, true, false, 0, "1 1 0.5 0 0 7"}, {D::day, false, false, 1, "1 1 0.5 0 0 7"},
        {D::sunrise, true, false, 0, untouched},   {D::none, true, false, 0, untouched},
        {D::none, true, true, 0, "1 1 0.5 0 0 7"},
    };
    Node& ground = game["ground"];
    Node& fore = game["fore"];
    Node& shade = game["ground.groundcolor.nightshade"];
    Node& screen_shade = game["nightshade"];
    const Node& sheet = game["ground.groundcolor"];
    const Node& scenery = game["ground.scenery"];
    for (const Case& c : cases) {
        ground.show(1);
        fore.show(1);
        shade.alpha = 0.5;
        shade.visible = screen_shade.visible = true;
        state.level.shadetime = 7;
        state.clock.dayornight = c.sky;
        state.level.outdoors = c.outdoors;
        state.equip[special_slot].id = c.torch ? item::torch : 0;
        state.status.nightvision = c.vision;

        dayornightswap(game);
        EXPECT_EQ(fmt::format("{} {} {} {:d} {:d} {}", ground.picture(), fore.picture(), shade.alpha, shade.visible,
                              screen_shade.visible, state.level.shadetime),
                  c.look)
            << static_cast<int>(c.sky) << " outdoors " << c.outdoors << " torch " << c.torch << " vision " << c.vision;
        EXPECT_EQ(sheet.tint, scenery.tint) << static_cast<int>(c.sky) << " picture " << ground.picture();
    }
    ground.show(2);
    EXPECT_NE(sheet.tint, Color{});
}

// After dark the inn lights its windows and lamp, whatever light the knight carries; by day they are dark.
TEST_F(InLevel, BuildingsLightTheirWindowsAfterDark) {
    game["ground.walls"].add("Buildings", 3, game["ground"].from_stage({352, 200}));
    const auto glows = [&](DayOrNight sky, int special) {
        state.clock.dayornight = sky;
        state.equip[special_slot].id = special;
        setshades(game);
        // The inn's lights alone: the light amid the dark and the moonlit scenery beyond the level follow the torch.
        game["shade2"].visible = false;
        game["ground.scenery"].visible = game["ground.scenerylights"].visible = false;
        const DrawList frame = game.draw();
        return std::count_if(frame.begin(), frame.end(), [](const DrawCommand& command) { return command.glow; });
    };
    const auto by_day = glows(DayOrNight::day, 0);
    const auto at_night = glows(DayOrNight::night, 0);
    EXPECT_GT(at_night, by_day);
    EXPECT_EQ(glows(DayOrNight::night, item::torch), at_night);
    EXPECT_EQ(glows(DayOrNight::day, 0), by_day);
}

// The melt in the cracks of the lava beyond a level glows at every hour: the night tints the rock round it, but not
// its glow, and after dark its light lifts the dark round the knight as well.
TEST_F(InLevel, TheLavaBeyondALevelBurnsByNightAsByDay) {
    run("level firecanyon 1 12x12; enter firecanyon 1; place 0,0");
    const Drawing* melt = game.stage.library().find_drawing("scenery_lava_lights");
    ASSERT_NE(melt, nullptr);
    const auto glowing = [&](DayOrNight sky, DrawCommand::Shine shine) {
        state.clock.dayornight = sky;
        setshades(game);
        int glows = 0;
        for (const DrawCommand& command : game.draw()) {
            const bool of_the_melt = std::ranges::any_of(
                melt->patches, [&](const Drawing::Patch& patch) { return patch.image == command.image; });
            if (!of_the_melt || command.shine != shine) continue;
            const Color& color = command.color;
            EXPECT_EQ(fmt::format("{} {} {}", color.red, color.green, color.blue), "255 255 255")
                << "tinted at " << static_cast<int>(sky);
            EXPECT_TRUE(command.glow);
            ++glows;
        }
        return glows;
    };
    const int by_day = glowing(DayOrNight::day, DrawCommand::Shine::scene);
    EXPECT_GT(by_day, 0);
    EXPECT_EQ(glowing(DayOrNight::day, DrawCommand::Shine::light), 0);
    EXPECT_EQ(glowing(DayOrNight::night, DrawCommand::Shine::scene), by_day);
    EXPECT_EQ(glowing(DayOrNight::night, DrawCommand::Shine::light), by_day);
    EXPECT_EQ(game["ground"].picture(), 2);
}

// So does the melt of molten water and of the glowing cracks inside a level: by night it is painted as often and in the
// same colours as by day, over the pieces that the night tints: a pool, the quarters of a run one cell wide, a crack.
TEST_F(InLevel, TheLavaInALevelBurnsByNightAsByDay) {
    run("level firecanyon 1 12x12 store2=molten; tile 400 2,1 5,4-6,4; tile 295 1,2");
    const auto painted = [&](const char* name, const char* colour, DayOrNight sky) {
        state.clock.dayornight = sky;
        setshades(game);
        const Drawing* drawing = game.stage.library().find_drawing(name);
        return std::ranges::count_if(game.draw(), [&](const DrawCommand& command) {
            const Color& c = command.color;
            return fmt::format("#{:02x}{:02x}{:02x}", c.red, c.green, c.blue) == colour &&
                   std::ranges::any_of(drawing->patches,
                                       [&](const Drawing::Patch& patch) { return patch.image == command.image; });
        });
    };
    const std::pair<const char*, const char*> melts[] = {
        {"water_level_pool", "#f0642b"}, {"water_level_n", "#f0642b"}, {"decor_embers", "#ffffff"}};
    for (const auto& [melt, colour] : melts) {
        // The night's pictures stay till the level is left.
        run("enter firecanyon 1; place 0,0");
        const auto by_day = painted(melt, colour, DayOrNight::day);
        EXPECT_GT(by_day, 0) << melt;
        EXPECT_GE(painted(melt, colour, DayOrNight::night), by_day) << melt;
        EXPECT_EQ(game["ground"].picture(), 2);
    }
}

// Beyond the knight's clear middle the dark dims the night, not the lava: the melt of the cracks and of molten water is
// light that lifts the dark, by night and in a dark level by day, in fog as on a clear night, each piece of it whole.
// A monster standing on it is painted whole under the dark, where the melt's light lifts it round him.
TEST_F(InLevel, TheMeltLiftsTheDarkWholeAndWhatStandsOnItIsPaintedWhole) {
    using Shine = DrawCommand::Shine;
    struct Case {
        const char* level;
        DayOrNight sky;
        Weather weather;
    };
    for (const Case c :
         {Case{"levelshade=1", DayOrNight::night, Weather::fog}, Case{"levelshade=3", DayOrNight::day, Weather::off}}) {
        run(fmt::format("level firecanyon 1 20x14 store2=molten {}; tile 295 2,2 5,2 8,6; "
                        "tile 400 6,4 7,4 6,5 7,5 8,2; "
                        "enter firecanyon 1; place 2,2",
                        c.level));
        state.clock.dayornight = c.sky;
        state.clock.savedweather = c.weather;
        setshades(game);
        const auto count = [](const DrawList& frame, Shine shine) {
            return std::ranges::count_if(frame, [&](const DrawCommand& command) { return command.shine == shine; });
        };
        const DrawList alone = game.draw();
        // On the crack beside the knight's, and on the corner where four cells of a pool meet.
        Node& enemies = game["ground.enemies"];
        enemies.add_still("Enemy1", 1, Point{5.5, 2.5} * cell_size);
        enemies.add_still("Enemy1", 1, Point{7, 5} * cell_size);
        const DrawList frame = game.draw();
        EXPECT_EQ(count(frame, Shine::dark), 1) << c.level;
        EXPECT_EQ(count(frame, Shine::light), count(alone, Shine::light)) << c.level << ": monsters shed no light";
        // All that the monsters paint lies under the dark.
        const auto under_dark = [](const DrawList& list) {
            return std::ranges::find(list, Shine::dark, &DrawCommand::shine) - list.begin();
        };
        const long more = count(frame, Shine::scene) - count(alone, Shine::scene);
        EXPECT_GT(more, 0) << c.level;
        EXPECT_EQ(under_dark(frame) - under_dark(alone), more) << c.level;
        // Every piece of the melt lights the dark where it lies, beside the knight's clear middle.
        Node& lights = game["lights"];
        lights.visible = false;
        std::set<std::string_view> unlit;
        for (const DrawCommand& command : game.draw()) {
            if (command.shine == Shine::light) unlit.insert(command.image);
        }
        lights.visible = true;
        const Node& pieces = lights["lavalights"];
        ASSERT_FALSE(pieces.children().empty()) << c.level;
        for (const Node* piece : pieces.children()) {
            EXPECT_TRUE(piece->visible && !piece->crop) << c.level << ": a piece is cut";
            const Rect box = pieces.stage_transform().apply(piece->paint_reach());
            const Point middle{box.x + box.width / 2, box.y + box.height / 2};
            EXPECT_TRUE(std::ranges::any_of(frame,
                                            [&](const DrawCommand& command) {
                                                return command.shine == Shine::light &&
                                                       !unlit.contains(command.image) &&
                                                       command.transform.apply(command.box).contains(middle);
                                            }))
                << c.level << ": dark at " << middle.x << "," << middle.y;
        }
    }
}

// By day a window or lamp is drawn without its halo: each is cut to its own frame, far smaller than the halo.
TEST_F(InLevel, HalosAreLeftOutOfTheDaylitWindowsAndLamps) {
    for (const char* name : {"house_window", "house_window_lit", "prop_lantern"}) {
        const Drawing* drawing = game.stage.library().find_drawing(name);
        ASSERT_NE(drawing, nullptr) << name;
        EXPECT_LT(drawing->box.width, 40) << name;
    }
}

TEST_F(InLevel, ThePauseSlideTakesFifteenTicksEachWay) {
    pausenow(game);
    table.tick(14);
    EXPECT_EQ(game.screen().y, 763);
    table.tick();
    EXPECT_EQ(game.screen().y, 768);

    unpausenow(game);
    table.tick(14);
    EXPECT_TRUE(state.play.paused());
    table.tick();
    EXPECT_EQ(game.screen().y, 0);
    EXPECT_FALSE(state.play.paused());
}

TEST_F(InLevel, ASlideCanBeTurnedBackAndAStoreStaysPaused) {
    state.play.instore = true;
    pausenow(game);
    table.tick(3);
    unpausenow(game);
    table.tick(20);
    EXPECT_EQ(game.screen().y, 0);
    EXPECT_TRUE(state.play.paused());
}

} // namespace
} // namespace vandrel
