/*
 * Runs the river ride one tick at a time, from bucketloop. Distance sets the speed limit, speed
 * drives both the distance and the pieces, and a hit stops the water dead. The ride ends in one of
 * two ways: past the end the tube drifts out and the overlay closes, or a fatal hit sinks it. Both
 * go through end_ride, which takes away the controls and detaches bucketloop.
 */
#include "game/river/ride.hpp"

#include "game/items/notices.hpp"
#include "game/items/popups.hpp"
#include "game/play/effects.hpp"
#include "game/play/hud.hpp"
#include "game/river/pieces.hpp"
#include "game/river/steering.hpp"
#include "game/shell/game.hpp"
#include "game/shell/overlay.hpp"
#include "game/shell/voices.hpp"
#include "records/number.hpp"

#include <algorithm>

namespace vandrel {
namespace {

struct Stretch {
    double from;
    double speed;
};

// The last row reached wins, so the rows must stay in rising order: at 6200 the limit is 18, at
// 6500 it is 5. Below 1000 the limit keeps the value it had.
constexpr Stretch stretches[] = {{1000, 10}, {2000, 14}, {2500, 12}, {3000, 14}, {5000, 12},
                                 {6000, 18}, {6500, 5},  {7000, 12}, {8000, 14}, {9000, 18}};

constexpr double cruising_y = 175;
constexpr double leftmost = 120;
constexpr double rightmost = 900;
constexpr double steering_step = 5;
constexpr double head_scale = 0.285;
constexpr double sensor_reach = 35;
constexpr int ticks_safe_after_hit = 60;
constexpr Point landing_on_map{969, -1568};

void flow(RiverRide& river) {
    // At the limit the two steps work against each other, so the speed hovers close to it. A
    // falling limit bites slowly: from 18 down to 5 takes about 260 ticks.
    if (river.riverspeed <= river.rivermaxspeed) river.riverspeed += 0.1;
    if (river.riverspeed > river.rivermaxspeed) river.riverspeed -= 0.05;
    // Rounded to whole steps: speed 5 gives 1, and below 2 the ride makes no headway, as for some
    // 20 ticks after a hit.
    river.riverdistance += round_half_up(river.riverspeed / 4);
    for (const Stretch& stretch : stretches) {
        if (river.riverdistance >= stretch.from) river.rivermaxspeed = stretch.speed;
    }
}

void count_down(GameState& state) {
    --state.voices.grudgegoodsound;
    --state.voices.grudgebadsound;
    --state.stats.stamina;
    --state.status.baccount;
    if (state.action.invincible > 0) --state.action.invincible;
}

void show_progress(Node& rivertext, const RiverRide& river) {
    rivertext.set_text(in_last_stretch(river) ? "" : std::to_string(round_to_int(river.riverdistance / 100)) + "%");
}

void steer_tube(Node& tube, Direction direction) {
    const bool left = direction == Direction::left && tube.x > leftmost;
    const bool right = direction == Direction::right && tube.x < rightmost;
    if (!left && !right) return;
    tube["head"].scale_x = left ? -head_scale : head_scale;
    tube.x += left ? -steering_step : steering_step;
}

void launch_pieces(Game& game, Point tube) {
    RiverRide& river = game.state.river;
    Random& random = game.random;
    if (--river.riverdottimer < 0) {
        // The count goes 1, 0, -1, so a dot comes every second tick.
        river.riverdottimer = 1;
        game["holder"].add("BUCKET_Dot", tube + Point{80 * random.draw() - 40, 0});
    }
    if (--river.riverstrandtimer < 0) {
        river.riverstrandtimer = 30;
        Node& strand = game["holder"].add("BUCKET_RiverStrand", {anywhere_across(random), -100});
        strand.play(random.whole(8)).alpha = 0.5;
    }
    // Counts down by speed and not by time, so finds are spaced by the water that has passed: 500
    // lasts 51 ticks at speed 10.
    river.riverpowerups -= river.riverspeed;
    if (river.riverpowerups < 0 && !in_last_stretch(river)) {
        river.riverpowerups = 500 + random.whole(100);
        game["holder2"].add("BUCKET_Powerups", 1, {anywhere_across(random), 900});
    }
}

void place_sensors(Game& game, Point tube) {
    game["playersensor1"].move_to(tube);
    game["playersensor2"].move_to(tube + Point{-sensor_reach, -sensor_reach});
    game["playersensor3"].move_to(tube + Point{sensor_reach, -sensor_reach});
}

// The banks stand still, and the tube sails out of the picture.
void drift_out(Game& game, Node& tube) {
    GameState& state = game.state;
    if (past_the_end(state.river)) tube.y += state.river.riverspeed;
    // Steps of about 18 cannot jump this band, and once the tube is past it the overlay is not
    // asked to close again.
    if (tube.y <= 900 || tube.y >= 950) return;
    state.play.gamepaused = Paused::menu;
    state.level.entrypoint = EntryPoint::none;
    close_overlay(game);
}

void end_ride(Game& game) {
    game.stop_all_sounds();
    removeallcontrols_bucket(game);
    game.detach(bucketloop);
}

void land(Game& game) {
    GameState& state = game.state;
    state.action.hitpower = 0;
    state.map.mapx = landing_on_map.x;
    state.map.mapy = landing_on_map.y;
    end_ride(game);
}

void sink(Game& game) {
    // bucketloop takes unloadall for a landing, but end_ride detaches it here, so land does not
    // follow.
    game.state.play.unloadall = true;
    game.state.play.canexit = CanExit::dead;
    end_ride(game);
    // Must come after end_ride, whose stop_all_sounds would cut it off.
    game.play(Sound::punch);
    close_overlay(game);
}

} // namespace

void bucketloop(Game& game) {
    GameState& state = game.state;
    Node& tube = game["tube"];
    if (tube.y < cruising_y) ++tube.y;
    flow(state.river);
    count_down(state);
    showbucketstats(game);
    popupgrabber(game);
    show_progress(game["rivertext"], state.river);
    steer_tube(tube, state.action.movinglr);
    launch_pieces(game, tube.position());
    // Follows the steering, so the sensors that obstacles test sit at the tube's new x.
    place_sensors(game, tube.position());
    drift_out(game, tube);
    if (state.clock.night()) game["shade2"].move_to(tube.position());
    if (state.play.unloadall) land(game);
}

void buckethit(Game& game) {
    GameState& state = game.state;
    // Worked out before the speed is set to 0. At speed 10 with a defence of 0.2 it is 10.4,
    // rounded to 10.
    const int damage = round_to_int(state.river.riverspeed * (1 - state.stats.armordefense) * 1.3);
    state.action.hitpower = damage;
    state.stats.health -= damage;
    // Obstacles move only with the water, which now stands still, so the one that struck needs
    // these ticks to slide clear before it can hurt again.
    state.action.invincible = ticks_safe_after_hit;
    state.river.riverspeed = 0;
    game.play(Sound::punch);
    if (state.stats.health <= 0) sink(game);

    grudgebad(game);
    const Point tube = game["tube"].position();
    add_hit_spark(game.screen(), tube + Point{0, -30});
    add_points(game.screen(), tube + Point{0, -60}, Points::taken, "-" + std::to_string(damage), 1.2 + damage / 10.0);
}

void showbucketstats(Game& game) {
    PlayerStats& stats = game.state.stats;
    stats.health = std::min(stats.health, stats.maxhealth);
    stats.ostrapoints = std::min(stats.ostrapoints, stats.maxostrapoints);
    show_vitals(stats, game["topleft"]);
}

} // namespace vandrel
