/*
 * Sets up fights by script and drives them tick by tick, or calls one rule directly, to pin down
 * gear, shots, hazards and statuses to exact numbers. The fixture keeps one table per test, and
 * the tests write health, points and gear straight into its state. Loops over cases reuse that
 * state, so each round first resets what the last one may have left: parked shots, health,
 * invincibility or the whole status.
 */
#include "game/items/item_table.hpp"
#include "game/play/buttons.hpp"
#include "game/play/combat.hpp"
#include "game/play/effects.hpp"
#include "game/play/gear.hpp"
#include "game/play/scroll.hpp"
#include "game/play/shots.hpp"
#include "game/play/specials.hpp"
#include "game/play/statuses.hpp"
#include "play/script.hpp"
#include "shared_files.hpp"

#include <gtest/gtest.h>

namespace vandrel {
namespace {

// The knight stands in the middle of a wide, empty level and faces right.
class Fight : public testing::Test {
protected:
    // The level is entered before he is placed, and the closing tick runs the game once with him
    // there before a test measures from his position.
    Fight() {
        for (const char* line :
             {"level proving 1 40x40", "tile 340 1,1", "start guest", "enter proving 1", "place 20,20", "tick 1"})
            play::play_line(table, line);
    }

    Game& game() { return table.game(); }
    GameState& state() { return game().state; }
    // Offsets are in the world, not on the screen, and a positive y lies below him.
    Point beside(double x, double y) { return knight_in_world(game()) + Point{x, y}; }

    // The scan works out wards, reach and power from the two numbers. It writes the wards into the
    // status, so a test that replaces the status must do so before it calls this.
    void equip(int weapon, int armour) {
        state().stats.weaponnumber = weapon;
        state().stats.currentarmor = armour;
        weaponandarmorscan(game());
    }

    play::Table table{shared()};
};

TEST_F(Fight, WardsOfWeaponAndArmourAddUpAndBareHandsKeepOnlyThePower) {
    // Armour 4 is proof against poison but not against frost, so the ward against freezing must
    // come from weapon 5.
    equip(5, 4);
    EXPECT_TRUE(state().status.cantfreeze && state().status.cantpoison);
    equip(20, 1);
    EXPECT_FALSE(state().status.cantfreeze || state().status.cantpoison);
    EXPECT_EQ(state().action.attackrange, 3);
    equip(0, 1);
    EXPECT_EQ(state().stats.weaponpower, 4);
    EXPECT_EQ(state().action.attackrange, 1);
}

TEST_F(Fight, EachStatusIsKeptOffByItsOwnArmours) {
    struct Case {
        Operation start;
        bool StatusEffects::*on;
        std::vector<int> proof;
    };
    const Case cases[] = {
        {poisoned_start, &StatusEffects::poisonednow, {4, 9, 12, 13, 14, 15, 16}},
        {burning_start, &StatusEffects::burning, {8, 12, 13, 14, 16}},
        {frozen_start, &StatusEffects::frozen, {8, 13, 16}},
        {slowed_start, &StatusEffects::slowed, {16, 18}},
        {blind_start, &StatusEffects::blind, {13, 16}},
        {drunk_start, &StatusEffects::drunk, {20}},
    };
    for (const auto& [start, on, proof] : cases) {
        std::vector<int> spared;
        for (int armour = 1; armour <= 21; ++armour) {
            // Clearing comes before equipping, because the wards live in the status and would be
            // wiped with it.
            state().status = {};
            equip(2, armour);
            start(game());
            if (!(state().status.*on)) spared.push_back(armour);
        }
        // The lists must match exactly, so an armour that wards off too much fails just as one
        // that wards off too little.
        EXPECT_EQ(spared, proof);
    }
}

TEST_F(Fight, EachArmourGunFiresItsShotForExactlyItsCost) {
    const std::array<int, 3> guns[] = {{4, 6, 13},   {10, 6, 14},  {11, 1, 15}, {13, 15, 16}, {15, 6, 13},
                                       {16, 10, 18}, {17, 15, 19}, {19, 8, 20}, {20, 1, 17},  {21, 6, 14}};
    for (const auto& [armour, cost, kind] : guns) {
        SCOPED_TRACE(armour);
        equip(2, armour);
        // Parking the shot of the round before frees clip 1, where the next one is looked for.
        // Armour 4, for example, does nothing with 5 points; with 6 it fires picture 13 and leaves
        // 0.
        park_shot(shot_clip(game(), 1));
        state().stats.ostrapoints = cost - 1;
        usechargegroup(game());
        EXPECT_TRUE(shot_parked(shot_clip(game(), 1)));
        state().stats.ostrapoints = cost;
        usechargegroup(game());
        EXPECT_EQ(shot_clip(game(), 1).picture(), kind);
        EXPECT_EQ(state().stats.ostrapoints, 0);
    }
}

TEST_F(Fight, TheEleventhShotIsLostButPaidFor) {
    state().equip[special_slot] = {50, 11};
    // No tick passes between the uses, so no shot can end and make room. Ten sound, but all 11 are
    // taken from the slot, which empties to id 0.
    for (int shot = 0; shot < 11; ++shot) usingspecial(game());
    EXPECT_EQ(table.played[Sound::arrowshot], 10);
    EXPECT_EQ(state().equip[special_slot].id, 0);
}

TEST_F(Fight, TheWailComesBackAndASwimmerShootsTheWayHeShotLast) {
    state().shots.projtype = 18;
    projshoot(game());
    const double start = shot_clip(game(), 1).x;
    // After 49 ticks the shot is back to 14 ahead of where it began, and the fiftieth ends it.
    table.tick(49);
    EXPECT_DOUBLE_EQ(shot_clip(game(), 1).x, start + 14);
    table.tick();
    EXPECT_TRUE(shot_parked(shot_clip(game(), 1)));

    // Swimming up gives no left or right, so the shot goes by the last one, which went right: its
    // speed is a positive 14.
    state().action.lastmove = Pose::swimup;
    projshoot(game());
    EXPECT_EQ(state().shots.proj[1].xspeed, 14);
}

TEST_F(Fight, AHitKnocksAlongTheDominantAxisOnly) {
    // Each case pairs where the blow comes from with the push. From {9, 5} the x is larger, so he
    // is thrown 25 to the left and not up at all; at {7, -7} neither axis wins and he stays put.
    const std::pair<Point, Point> cases[] = {
        {{9, 5}, {-25, 0}}, {{-9, 5}, {25, 0}}, {{5, 9}, {0, -25}}, {{5, -9}, {0, 25}}, {{7, -7}, {0, 0}}};
    for (const auto& [from, knock] : cases) {
        hurt_knight(game(), knight_on_screen(game()) + from, 1);
        EXPECT_EQ(state().action.hitdirx, knock.x);
        EXPECT_EQ(state().action.hitdiry, knock.y);
    }
}

TEST_F(Fight, ABlastStrikesWhereItIsSeenHoweverFarTheWorldHasScrolled) {
    const Node& blast = game()["fore"].add("Explosion2", beside(200, -100));
    table.tick();
    // The blast lies in the world while the area it strikes is measured on the screen, so both are
    // compared there.
    const Point struck = game()["attackspecialpatterns"].bounds().center();
    EXPECT_NEAR(struck.x, blast.to_screen().x, 0.01);
    EXPECT_NEAR(struck.y, blast.to_screen().y, 0.01);
}

TEST_F(Fight, HazardsHurtByTheirPowerAndThenLeave) {
    const std::pair<const char*, int> hazards[] = {{"Explosion", 10},  {"Explosion2", 0},    {"Explosion3", 0},
                                                   {"Explosion4", 10}, {"ElectroShock", 15}, {"FireDropped", 15},
                                                   {"BombBall", 10}};
    for (const auto& [clip, power] : hazards) {
        SCOPED_TRACE(clip);
        state().stats.health = 100;
        state().action.invincible = 0;
        // The clip is a plain char pointer, so comparing it with a bare literal would compare
        // addresses and not text.
        const bool lobbed = clip == std::string_view("BombBall");
        // The lobbed ball starts well away from him and gets 80 ticks to arrive; the others start
        // on him and get 20.
        const NodeRef hazard = game()["fore"].add(clip, lobbed ? beside(300, 200) : beside(5, -5));
        table.tick(lobbed ? 80 : 20);
        EXPECT_EQ(state().stats.health, 100 - power);
        // Keeps him out of harm while the hazard runs out. The reference turns false once its node
        // is gone.
        state().action.invincible = 1000;
        table.tick(280);
        EXPECT_FALSE(hazard);
    }
}

TEST_F(Fight, AWebPassesThroughHimWhileHeIsInvincibleAndOtherwiseSlows) {
    state().action.invincible = 30;
    shoot_fireball(game(), beside(-100, -20), 3, Direction::right);
    // These 30 ticks also use up his invincibility, so that the second web, shot from below, can
    // take its 5 health and slow him.
    table.tick(30);
    EXPECT_EQ(state().stats.health, 100);

    shoot_fireball(game(), beside(0, 100), 3, Direction::up);
    table.tick(15);
    EXPECT_EQ(state().stats.health, 95);
    EXPECT_TRUE(state().status.slowed);
}

TEST_F(Fight, AFireWheelBurnsOnlyWithItsArmAndStopsForTheStopwatch) {
    game()["fore.backs"].add("FireWheel", 1, beside(-32, -110));
    state().powers.stopwatch = 100;
    // The arm reaches him within the 40 ticks after the stopwatch ends, so a wheel that kept
    // turning would have burned him during these 100.
    table.tick(100);
    EXPECT_EQ(state().stats.health, 100);
    table.tick(40);
    EXPECT_EQ(state().stats.health, 90);
}

TEST_F(Fight, OnTheMapSpecialsThatNeedALevelSpendNothing) {
    state().map.onmap = true;
    for (const int item : {50, 61, 80, 214, 900}) {
        state().equip[special_slot] = {item, 5};
        usingspecial(game());
        EXPECT_EQ(state().equip[special_slot].amount, 5) << item;
    }
    // The count runs over the whole loop: one error sound for each of the five items.
    EXPECT_EQ(table.played[Sound::errorfx], 5);
    EXPECT_EQ(state().stats.ostrapoints, 100);
}

// The drink wears off by one every seven ticks; above 2500 the controls turn round.
TEST_F(Fight, HeIsDrunkOnlyAboveTheLimitAndNeverInTheBrewersFlannel) {
    struct Case {
        int drink, count, armour;
        bool drunk;
    };
    // A count of 6 makes the coming tick the seventh, when the limit is tested. That is why 2501
    // makes him drunk with a count of 6 but not yet with 0.
    for (const Case& c :
         {Case{2500, 6, 1, false}, Case{2501, 6, 1, true}, Case{2501, 0, 1, false}, Case{9000, 6, 20, false}}) {
        state().status = {.bac = c.drink, .baccount = c.count};
        equip(2, c.armour);
        table.tick();
        EXPECT_EQ(state().status.drunk, c.drunk) << c.drink << " in " << c.armour;
    }
}

TEST_F(Fight, PoisonHitsOncePerPointThatTheGemsLeaveIt) {
    // Fifty points less the gems are left to hit: 49 gems leave one hit, and 50 leave none.
    for (const auto& [gems, hits] : {std::pair{0, 50}, {49, 1}, {50, 0}}) {
        state().stats.health = state().stats.maxhealth = 200;
        state().status = {.poisontimedrop = gems};
        poisoned_start(game());
        // Room for 52 rounds of 31 ticks, two more than the longest case has hits.
        table.tick(31 * 52);
        EXPECT_FALSE(state().status.poisonednow) << gems;
        EXPECT_EQ(200 - state().stats.health, hits) << gems;
    }
}

TEST_F(Fight, RainKeepsBurningOffButPutsNoFireOut) {
    struct Case {
        Weather weather;
        bool was_burning, burning;
        int notices;
    };
    // In rain the start changes nothing: he stays as he was, alight or not, and no notice is
    // raised.
    for (const Case& c : {Case{Weather::off, false, true, 1}, Case{Weather::fog, false, true, 1},
                          Case{Weather::rain, false, false, 0}, Case{Weather::rain, true, true, 0}}) {
        state().status = {.burning = c.was_burning};
        state().status.statuschange = Status::none;
        state().clock.weather = c.weather;
        burning_start(game());
        EXPECT_EQ(state().status.burning, c.burning) << to_word(c.weather);
        EXPECT_EQ(state().status.statuschange == Status::burning, c.notices == 1) << to_word(c.weather);
    }
}

// A power-up weapon stands in for his own for exactly its ticks, and spares his own the wear.
TEST_F(Fight, APowerUpWeaponLastsItsTicksToTheTick) {
    for (const int ticks : {0, 1, 30 * 60}) {
        state().equip[weapon_slot] = {2, 10};
        state().powers.powerupweapon = PowerUpWeapon::starting;
        state().powers.powerupweaponnumber = 8;
        state().powers.powerupweapontimer = ticks;
        // His own weapon is back on tick ticks + 3: the third for 0, the fourth for 1 and the
        // 1803rd for 1800. The hit is struck two ticks before that, while weapon 8 is still in
        // hand, so his own keeps its 10.
        table.tick(ticks + 1);
        removehit(game());
        EXPECT_EQ(state().equip[weapon_slot].amount, 10) << ticks;
        table.tick();
        EXPECT_EQ(state().stats.weaponnumber, 8) << ticks;
        table.tick();
        EXPECT_EQ(state().stats.weaponnumber, 2) << ticks;
    }
}

TEST_F(Fight, TheFireAmuletCostsExactlyTwoPoints) {
    // One point is too few and stays unspent with no shot fired; 2 leaves 0 and 3 leaves 1.
    for (const auto& [points, left] : {std::pair{1, 1}, {2, 0}, {3, 1}}) {
        park_shot(shot_clip(game(), 1));
        state().stats.ostrapoints = points;
        state().equip[special_slot] = {item::amulet, 1};
        usingspecial(game());
        EXPECT_EQ(state().stats.ostrapoints, left) << points;
        EXPECT_EQ(shot_parked(shot_clip(game(), 1)), points < 2) << points;
    }
}

} // namespace
} // namespace vandrel
