/*
 * Plays short fights on a small level to pin down how enemies take blows, die, leave the count of
 * monsters and score. Duel builds the level from script lines, and its shoot puts one shot on a
 * target, runs a tick and tells whether the shot was used up. The tests then read the state, the
 * sounds played and the clips present. Many checks rest on exact tick counts, and the tick inside
 * shoot is one of them. The last two tests measure enemy clips and try the grid walk's choice of
 * direction by itself.
 */
#include "game/enemies/grid_walk.hpp"
#include "game/level/world.hpp"
#include "game/play/combat.hpp"
#include "game/play/shots.hpp"
#include "play/script.hpp"
#include "shared_files.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>

namespace vandrel {
namespace {

// A level with one enemy in view, which cannot hurt the knight. The stopwatch holds it where it was built.
struct Duel {
    // The extra lines run after the level is made and before the enemy is placed and the level
    // entered. They can therefore set the clock or the seed, add tiles or even replace the level
    // with a wider one, while the tile at 7,6 still ends up holding the code under test.
    explicit Duel(int code, std::initializer_list<std::string> more = {}) {
        play_line(table, "level proving 1 20x14");
        for (const std::string& line : more) play_line(table, line);
        play_line(table, fmt::format("tile {} 7,6", code));
        for (const char* line : {"tile 340 10,6", "start guest", "enter proving 1",
                                 "set stopwatch 99999 invincible 99999 equip1 2 equip1am 50", "tick 3"})
            play_line(table, line);
    }

    // Holds a shot on a node for one tick, and says whether that used it up.
    bool shoot(std::string_view target, Shot shot, int kind = 3) {
        // Slot 1 is reused on every call, and the timer becomes 90 whatever the caller's shot
        // held.
        Game& game = table.game();
        shot.timer = 90;
        game.state.shots.proj[1] = shot;
        Node& clip = shot_clip(game, 1).show(kind);
        clip.move_to(game["ground"].from_stage(table.node(target).bounds().center()));
        table.tick();
        // This has to be read before the shot is parked below, since after that it would look
        // spent in any case.
        const bool spent = shot_parked(clip);
        park_shot(clip);
        return spent;
    }

    GameState& state() { return table.game().state; }
    int count(std::string_view clip) { return static_cast<int>(table.nodes_of(clip).size()); }
    // The constructor gives the weapon an amount of 50, so this is what has been used up since.
    int wear() { return 50 - state().equip[weapon_slot].amount; }

    play::Table table{shared()};
};

// Each code is tried at noon and late in the evening, since the hour can change what a tile
// builds.
TEST(Enemies, EveryCodeLeavesTheCountExactlyOnce) {
    for (int code = 901; code <= 1002; ++code) {
        for (const char* hour : {"clock 2026-06-01 12:00", "clock 2026-06-01 23:30"}) {
            if ((code > 954 && code < 975) || (code > 980 && code < 1000) || code == 929) continue;
            Duel duel(code, {hour});
            // At least three rounds are struck even when the count is already 0, so a death
            // counted twice would show as a number below 0. Sixty rounds are the limit for an
            // enemy that will not die.
            for (int round = 0; round < 60 && (round < 3 || duel.state().play.totalmonsters > 0); ++round) {
                strike_special(duel.table.game(), "pow", {512, 400}, 99);
                duel.table.tick(8);
            }
            // Bodies still in the air keep their place in the count until they land, so they are
            // given time to do so.
            duel.table.tick(70);
            EXPECT_EQ(duel.state().play.totalmonsters, 0) << code << " " << hour;
        }
    }
}

// A special of 500 and a shot of 1 meet the walker in the same tick. The shot is used up and no
// kill follows, so the blow taken was the shot's. The next five ticks let no shot land; the sixth
// does.
TEST(Enemies, OneBlowLandsInSixTicksAndTheShotComesFirst) {
    Duel duel(935);
    Game& game = duel.table.game();
    strike_special(game, "pow", {512, 400}, 500);
    EXPECT_TRUE(duel.shoot("Enemy1", {.power = 1}));
    for (int tick = 1; tick < 6; ++tick) EXPECT_FALSE(duel.shoot("Enemy1", {.power = 1})) << tick;
    EXPECT_EQ(duel.table.played[Sound::hit1], 1);

    // This shot does land, as the second hit sound shows, but a cutting shot passes through and so
    // is not used up.
    EXPECT_FALSE(duel.shoot("Enemy1", {.power = 1, .cut = true, .boom = true}));
    EXPECT_EQ(duel.table.played[Sound::hit1], 2);
    EXPECT_EQ(duel.count("Explosion2"), 1);
    EXPECT_EQ(duel.state().stats.kills, 0);
    EXPECT_EQ(duel.wear(), 0);
}

TEST(Enemies, ABlowKnocksAWalkerBackAndShowsItsBarFor29Ticks) {
    Duel duel(935);
    Node& walker = duel.table.node("Enemy1");
    const Point before = walker.position();
    duel.shoot("Enemy1", {.power = 20});
    duel.table.tick(28);
    // The tick inside shoot and these 28 make 29, the last on which the bar shows. By then the
    // walker has moved 90 units, and the check on x below settles that it went left.
    EXPECT_NEAR(std::hypot(walker.x - before.x, walker.y - before.y), 3 * 30, 0.01);
    EXPECT_LT(walker.x, before.x);
    EXPECT_EQ(walker["bar"].picture(), 14);
    EXPECT_EQ(walker["bar"].alpha, 1);
    duel.table.tick();
    EXPECT_EQ(walker["bar"].alpha, 0);
}

// The right weapon kills with a power of 1 and the wrong one fails even with 50: 934 falls to
// weapon 6 and not to 5, 914 the other way round. Weapon 2 kills 914 by power alone, and 923
// shrugs off a 1 from weapon 6.
TEST(Enemies, ElementsGoByTheWeaponHeld) {
    struct Case {
        int code, weapon, power;
        bool dies;
    };
    for (const Case& c : {Case{934, 6, 1, true}, Case{934, 5, 50, false}, Case{914, 5, 1, true},
                          Case{914, 6, 50, false}, Case{923, 6, 1, false}, Case{914, 2, 50, true}}) {
        Duel duel(c.code);
        play_line(duel.table, fmt::format("set equip1 {}", c.weapon));
        duel.table.tick(2);
        duel.shoot("Enemy1", {.power = c.power});
        duel.table.tick();
        EXPECT_EQ(duel.state().stats.kills, c.dies) << c.code << " with " << c.weapon;
    }
}

TEST(Enemies, ALaunchedBodyCountsUntilItLandsAndBlastsThere) {
    int launched = 0;
    for (int seed = 1; seed <= 12; ++seed) {
        Duel duel(909, {fmt::format("seed {}", seed)});
        duel.shoot("Enemy1", {.power = 1});
        duel.table.tick(20);
        // Whether a body is launched depends on the seed. Seeds without a launch are passed over,
        // and the totals at the end demand that some of the twelve launch and some do not.
        if (duel.table.played[Sound::enemylaunched] == 0) continue;
        ++launched;
        EXPECT_EQ(duel.state().play.totalmonsters, 1);
        EXPECT_EQ(duel.table.played[Sound::boom], 0);
        duel.table.tick(50);
        EXPECT_EQ(duel.state().play.totalmonsters, 0);
        EXPECT_EQ(duel.state().stats.kills, 1);
        EXPECT_EQ(duel.table.played[Sound::boom], 2);
    }
    EXPECT_GT(launched, 0);
    EXPECT_LT(launched, 12);
}

TEST(Enemies, ADeathLeavesDropsOnlyOnDryLand) {
    for (const bool wet : {false, true}) {
        // The water covers columns 0 to 8 on all 14 rows, but the enemy's own tile is laid
        // afterwards and leaves its cell dry.
        Duel duel(917, {wet ? "tile 400 0,0-8,13" : "tile 1 0,0"});
        // Hard enough to slide it out of its own dry cell.
        duel.shoot("Enemy1", {.power = 200});
        duel.table.tick(2);
        EXPECT_EQ(duel.count("AllItems_Drops"), wet ? 0 : 3);
        EXPECT_EQ(duel.table.played[Sound::watersplash], wet);
        EXPECT_EQ(duel.count("Blood"), wet ? 60 : 50);
    }
}

// With the multiplier at 3, code 921 gives 290 * 3 = 870 points, while the turret 950 keeps its
// plain 110.
TEST(Enemies, ChallengePointsAreMultipliedForAllButTurrets) {
    const std::tuple<int, const char*, int> cases[] = {
        {921, "Enemy1", 290 * 3}, {926, "Enemy21", 20 * 3}, {976, "Enemy51", 20 * 3}, {950, "Enemy31", 110}};
    for (const auto& [code, clip, points] : cases) {
        Duel duel(code);
        play_line(duel.table, "set challengemodestarting going challengemulti 3 challengemultitimer 99");
        duel.shoot(clip, {.power = 50});
        EXPECT_EQ(duel.state().orders.challengescore, points) << code;
    }
}

TEST(Enemies, ABatHurtsOnlyWhileItSwoopsAndNeverThroughTheRightArmour) {
    for (const bool armoured : {false, true}) {
        Duel duel(979);
        GameState& state = duel.state();
        // Duel makes the knight invincible, which would hide the harm this test looks for.
        state.action.invincible = 0;
        state.status.cantbats = armoured;
        // The knight is set down beside the bat wherever it flies, so the exit is moved away lest
        // he leave the level through it.
        duel.table.node("ground.doorzone.mapexit").move_to({out_of_reach, out_of_reach});
        const Node& bat = duel.table.node("Enemy51");
        const Node& body = bat["enemy"];
        double height = 0;
        for (int tick = 0; tick < 300 && !state.status.burning; ++tick) {
            // The height is taken before the tick, so after the loop it can be compared with where
            // the bat was when it hurt him. Larger y is lower.
            height = body.y;
            put_knight_at(duel.table.game(), bat.position() + Point{0, body.y + 18});
            duel.table.tick();
        }
        EXPECT_EQ(state.status.burning, !armoured);
        EXPECT_EQ(state.stats.health < 100, !armoured);
        EXPECT_TRUE(armoured || body.y > height) << "it hurt him without sinking";
    }
}

// A barrow king rises again ten seconds after it falls, with one point of health, and counts only once.
TEST(Enemies, ARisenBarrowKingFallsToTheSlightestBlow) {
    Duel duel(931);
    play_line(duel.table, "set stopwatch 0");
    duel.shoot("Enemy1", {.power = 200});
    // It crumbles for a second, lies ten seconds and stands again.
    duel.table.tick(30 + 300 + 10);
    // The first fall took a power of 200; now 1 is enough. The death sound plays a second time,
    // but kills stays at 1.
    duel.shoot("Enemy1", {.power = 1});
    duel.table.tick(40);
    EXPECT_EQ(duel.table.played[Sound::enemydead], 2);
    EXPECT_EQ(duel.state().stats.kills, 1);
}

// Every shot here is marked both cut and boom, yet only kind 6 goes through and only kind 10
// leaves an explosion: against a boss the kind decides, not the marks. All four hits wear the
// weapon, the piercing one too.
TEST(Bosses, OnlyTheBladePiercesAndOnlyTheGrenadeBurstsAndEveryHitWears) {
    Duel duel(1000);
    const std::tuple<int, bool, int> cases[] = {{6, false, 0}, {11, true, 0}, {16, true, 0}, {10, true, 1}};
    for (const auto& [kind, spent, blasts] : cases) {
        EXPECT_EQ(duel.shoot("BOSS_Blob.zone3", {.power = 5, .cut = true, .boom = true}, kind), spent) << kind;
        EXPECT_EQ(duel.count("Explosion2"), blasts) << kind;
        duel.table.tick(5);
    }
    EXPECT_EQ(duel.state().play.bosshealth, 130);
    EXPECT_EQ(duel.wear(), 4);
}

TEST(Bosses, DeathTakesWalkersAndWakingBatsAlongAndFreesTheCountOnTheNinetyFirstTick) {
    // In view: a walker, a bat that wakes, a flier and a turret. Far off: a walker and a bat asleep.
    Duel duel(1001, {"level proving 1 44x14", "tile 905 13,3", "tile 975 12,6", "tile 926 14,9", "tile 950 15,6",
                     "tile 905 40,3", "tile 975 40,9"});
    // Seven monsters are placed, the boss among them. Both walkers and the waking bat go with it,
    // which leaves four while the boss still holds its place, and three once that is freed: the
    // flier, the turret and the sleeping bat.
    const GameState& state = duel.state();
    duel.shoot("BOSS_BigBlob2.zone1", {.power = 250});
    EXPECT_TRUE(state.play.killall);
    EXPECT_EQ(state.stats.bosses, 1);
    duel.table.tick(5);
    EXPECT_FALSE(state.play.killall);
    duel.table.tick(85);
    EXPECT_EQ(state.stats.kills, 2);
    EXPECT_EQ(state.play.totalmonsters, 4);
    duel.table.tick();
    EXPECT_EQ(state.play.totalmonsters, 3);
    EXPECT_EQ(duel.count("Enemy21") + duel.count("Enemy31") + duel.count("Enemy51"), 3);
}

// Code 1 is no enemy; the Duel only supplies a running game whose layer can take the clips.
TEST(EnemyArt, WalkersFitAGapAndMinionsStartInsideTheirBoss) {
    Duel duel(1);
    Node& layer = duel.table.game()["ground.enemies"];
    for (int type = 1; type <= 50; ++type) EXPECT_LE(layer.add("Enemy1", type, {}).width(), 56) << type;
    for (const char* clip : {"BOSS_Blob", "BOSS_BigBlob2", "BOSS_Skull"}) {
        const Node& boss = layer.add(clip, 1, {});
        for (const char* zone : {"zone3", "zone4", "zone5", "zone6"})
            EXPECT_TRUE(boss["sizer"].bounds().contains(boss[zone].to_screen())) << clip << " " << zone;
    }
}

// Negative y is up. With 50 against -49 the longer axis wins and the walker goes right; at 50
// against -50 the tie goes to the vertical. When the wanted side is shut it takes an open one, and
// only a walker that is not persistent may also stand still. With no side open, even a persistent
// one stays off.
TEST(GridLeg, ChasesAlongTheLongerAxisAndWandersWhereItCan) {
    using enum Direction;
    struct Case {
        Point to_knight;
        OpenSides open;
        bool persistent;
        std::set<Direction> chosen;
    };
    const Case cases[] = {
        {{50, -49}, {}, false, {right}},
        {{50, -50}, {}, false, {up}},
        {{0, 0}, {}, false, {up, down, left, right}},
        {{50, 0}, {true, true, false, false}, false, {up, down, off}},
        {{50, 0}, {true, true, false, false}, true, {up, down}},
        {{50, 0}, {false, false, false, false}, true, {off}},
    };
    // The fixed seed makes the draws repeat from run to run, so finding every direction and length
    // within 100 tries is not left to chance. The cases share one generator, so adding a case
    // changes the draws of those after it.
    Random random(1);
    for (const Case& c : cases) {
        std::set<Direction> chosen;
        std::set<double> lengths;
        for (int n = 0; n < 100; ++n) {
            GridLeg leg{off};
            leg.areascan(random, 1, c.to_knight, c.open, c.persistent);
            chosen.insert(leg.moving);
            lengths.insert(leg.movedistance);
        }
        // The index printed comes from the address of c, so the loop must go on taking its cases
        // by reference.
        EXPECT_EQ(chosen, c.chosen) << &c - cases;
        EXPECT_EQ(lengths, (std::set<double>{0, 64, 128, 192}));
    }
}

} // namespace
} // namespace vandrel
