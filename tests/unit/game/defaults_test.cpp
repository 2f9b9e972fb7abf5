/*
 * Checks which fields of a GameState the stepped defaults reset, which they leave alone and how
 * some follow the device. The tests dirty a fresh state, run the steps in order from 1 to
 * default_steps and read the fields back, with no Game built. The two smaller resets, resetzone
 * and returntomap, are told apart by what outlives each. The last tests pin down the clock's text
 * with its day or night, and how Loose compares numbers and words.
 */
#include "game/shell/defaults.hpp"

#include <gtest/gtest.h>

namespace vandrel {
namespace {

using Kind = Device::Kind;

// Steps count from 1 and default_steps itself is included. All run back to back here, so nothing
// can change the state between them.
void go_to_title(GameState& state, const Device& device = {}) {
    for (int step = 1; step <= default_steps; ++step) apply_default_step(state, step, device);
}

// The values set first differ from the defaults checked after, so a step that passed over one of
// these fields would show. Several defaults are not zero, such as a level width of 44, a health of
// 100 and a multiplier of 1, so merely zeroing the records would fail.
TEST(Defaults, TheTitleEndsTheGameInProgress) {
    GameState state;
    state.platform.musiconoff = false;
    state.keys.leftArrow = true;
    state.music.currentmusic = "overworld";
    state.level.levelwidth = 12;
    state.grid[2001] = 340;
    state.area.l[100] = 12;
    state.bag[1] = state.storage[48] = state.equip[weapon_slot] = {.id = 3, .amount = 1000};
    state.shots.proj[10].timer = 90;
    state.trash.trash[7] = true;
    state.town.townloaded = state.store.storeloaded = Loaded::ready;
    state.drops.droploaded = true;
    state.finds.t[400] = 5000;
    state.exchange.bucket[30] = "redkey";
    state.play.canexit = CanExit::dead;
    state.action.invincible = 60;
    state.stats.health = 0;
    state.powers.challengemulti = 5;
    state.status.burning = true;
    state.orders.monstercamps = 2;
    state.clock.savedweather = Weather::rain;
    state.editor.build[1] = true;
    state.map.mapx = 969;
    state.scores.goingtotopscores = true;
    state.account.passtest = "secret";

    go_to_title(state);

    EXPECT_TRUE(state.platform.musiconoff);
    EXPECT_FALSE(state.keys.leftArrow);
    EXPECT_EQ(state.music.currentmusic, "");
    EXPECT_EQ(state.level.levelwidth, 44);
    EXPECT_EQ(state.grid[2001], empty_tile);
    EXPECT_EQ(state.area.l[100], 0);
    EXPECT_TRUE(state.bag[1].empty() && state.storage[48].empty() && state.equip[weapon_slot].empty());
    EXPECT_EQ(state.shots.proj[10].timer, 0);
    EXPECT_FALSE(state.trash.trash[7]);
    EXPECT_EQ(state.town.townloaded, Loaded::none);
    EXPECT_EQ(state.store.storeloaded, Loaded::none);
    EXPECT_FALSE(state.drops.droploaded);
    EXPECT_EQ(state.finds.t[400], 0);
    // A cleared bucket reads as the text "0" and not as an empty string.
    EXPECT_EQ(state.exchange.bucket[30].text(), "0");
    EXPECT_EQ(state.play.canexit, CanExit::none);
    EXPECT_EQ(state.action.invincible, 0);
    EXPECT_EQ(state.stats.health, 100);
    EXPECT_EQ(state.powers.challengemulti, 1);
    EXPECT_FALSE(state.status.burning);
    EXPECT_EQ(state.orders.monstercamps, 30);
    EXPECT_EQ(state.clock.savedweather, Weather::off);
    EXPECT_FALSE(state.editor.build[1]);
    EXPECT_EQ(state.map.mapx, 0);
    EXPECT_FALSE(state.scores.goingtotopscores);
    EXPECT_EQ(state.account.passtest, "");
}

// These fields must come through all the steps untouched, so the defaults cannot be applied by
// assigning a whole new GameState.
TEST(Defaults, FieldsWithoutADefaultOutlastTheTitle) {
    GameState state;
    state.voices.grudgegoodsound = 77;
    state.music.newsong = "music/boss1.mp3";
    state.level.watertype = WaterType::molten;
    state.store.booktoread = "01";
    state.spots.m[3].title = "A far shore";
    state.play.housespot = 2;
    state.orders.chalbonusarea = "kingdomtown";
    state.clock.kinghour = 22.5;
    state.editor.housenap = true;
    state.map.maxmazes = 5;
    state.river.riverend = 10400;

    go_to_title(state);

    EXPECT_EQ(state.voices.grudgegoodsound, 77);
    EXPECT_EQ(state.music.newsong, "music/boss1.mp3");
    EXPECT_EQ(state.level.watertype, WaterType::molten);
    EXPECT_EQ(state.store.booktoread, "01");
    EXPECT_EQ(state.spots.m[3].title, "A far shore");
    EXPECT_EQ(state.play.housespot, 2);
    EXPECT_EQ(state.orders.chalbonusarea, "kingdomtown");
    EXPECT_EQ(state.clock.kinghour, 22.5);
    EXPECT_TRUE(state.editor.housenap);
    EXPECT_EQ(state.map.maxmazes, 5);
    EXPECT_EQ(state.river.riverend, 10400);
}

// Values may come in while the steps are still under way. A later step that reset either field
// would wipe out what had arrived since step 1.
TEST(Defaults, LaterStepsKeepWhatArrivedAfterTheFirst) {
    GameState state;
    apply_default_step(state, 1, {});
    state.platform.newestgameversion = 11;
    state.account.saveduser = "Ada";
    for (int step = 2; step <= default_steps; ++step) apply_default_step(state, step, {});

    EXPECT_EQ(state.platform.newestgameversion, 11);
    EXPECT_EQ(state.account.saveduser, "Ada");
}

// Size and kind both count: touch at 1366 by 1024 has nearly the shape of 1024 by 768 yet gets 167
// instead of 0, and 960 by 640 gets 62 on touch but 90 on the web.
TEST(Defaults, TheControlsAdaptToTheScreen) {
    const std::pair<Device, int> cases[] = {
        {{Kind::touch, 1024, 768}, 0},    {{Kind::touch, 768, 1024}, 0},    {{Kind::touch, 960, 640}, 62},
        {{Kind::touch, 1366, 1024}, 167}, {{Kind::touch, 1920, 1080}, 167}, {{Kind::desktop, 1920, 1080}, 0},
        {{Kind::web, 960, 640}, 90},
    };
    GameState state;
    for (const auto& [device, offset] : cases) {
        SCOPED_TRACE(std::to_string(device.width) + 'x' + std::to_string(device.height));
        // No case expects 35, so an offset of 0 has to be written and cannot be left over from the
        // case before.
        state.platform.buttonadjust = 35;
        go_to_title(state, device);
        EXPECT_EQ(state.platform.buttonadjust, offset);
        EXPECT_EQ(state.platform.android, device.kind == Kind::touch);
        EXPECT_EQ(state.platform.sornot, device.kind == Kind::web ? "" : "s");
    }
}

// resetzone clears the pads and the coins found but keeps the key; only returntomap takes the key
// away.
TEST(Defaults, KeysLastAnOutingButPuzzlesOnlyALevel) {
    GameState state;
    state.play.redkey = true;
    state.play.pad[2] = true;
    state.play.purplecoinsfound = 9;

    resetzone(state);
    EXPECT_FALSE(state.play.pad[2]);
    EXPECT_EQ(state.play.resetpads, 1);
    EXPECT_EQ(state.play.purplecoinsfound, 0);
    EXPECT_TRUE(state.play.redkey);

    returntomap(state);
    EXPECT_FALSE(state.play.redkey);
}

// The cases sit on the edges: 5:59 is still night and 6:00 is day, 18:59 is day and 19:10 is
// night. Hours 0 and 12 both read as 12, and minutes keep two digits, as in 12:07.
TEST(Clock, NightRunsFromSevenToSix) {
    const struct {
        int hour;
        int minute;
        const char* text;
        bool night;
    } cases[] = {
        {0, 7, "12:07 AM", true},   {5, 59, "5:59 AM", true},   {6, 0, "6:00 AM", false},
        {12, 0, "12:00 PM", false}, {18, 59, "6:59 PM", false}, {19, 10, "7:10 PM", true},
    };
    GameState state;
    for (const auto& [hour, minute, text, night] : cases) {
        findthesun(state, hour, minute);
        EXPECT_EQ(state.clock.thetime, text);
        EXPECT_EQ(state.clock.dayornight, night ? DayOrNight::night : DayOrNight::day) << text;
    }
}

// An empty text equals 0, but a word does not: "snow" is never turned into a number. The leading
// zero of "053" is ignored beside 53.
TEST(Loose, NumbersCompareByValueAndWordsByText) {
    EXPECT_TRUE(Loose("053") == 53);
    EXPECT_TRUE(Loose("") == 0);
    EXPECT_TRUE(Loose("snow") == "snow");
    EXPECT_FALSE(Loose("snow") == "cure");
    EXPECT_FALSE(Loose("snow") == 0);
}

} // namespace
} // namespace vandrel
