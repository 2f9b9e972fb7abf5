/*
 * Reads which ground layers lie under the knight and sets his speed factor, bad water and hit
 * power from them. Shallow water goes on to swim, where the level's water type and his armour
 * decide between healing and harm. oldwater stays dry until the splash, and that difference from
 * inwater is how tick_terrain knows he has just gone in.
 */
#include "game/play/terrain.hpp"

#include "game/items/notices.hpp"
#include "game/play/gear.hpp"
#include "game/play/scroll.hpp"
#include "game/play/statuses.hpp"

namespace vandrel {
namespace {

// The values of `inwater`, which scale his speed.
constexpr double dry = 1;
constexpr double swimming = 0.5;
constexpr double floating = 0.6;

void sting(PlayerAction& action, BadWater water, int power) {
    action.inbadwater = water;
    action.hitpower = power;
}

void bathe(Game& game) {
    GameState& state = game.state;
    state.status.poisonednow = false;
    // wear_off then ends the slowness on its next tick.
    state.status.slowedtimer = 0;
    state.action.fairywater = FairyWater::in_use;
    // On dry ground swimtimer is set to 0, so the first tick in the water can heal; after that it
    // is every tenth.
    if (--state.action.swimtimer > 0) return;

    state.action.swimtimer = 10;
    if (state.stats.health >= state.stats.maxhealth) return;
    game.play(Sound::fairywaterFX);
    state.stats.health += 2;
    add_points(game["ground"], game["ground.playershadow"].position() + Point{0, -60}, Points::healed, "+2", 1.4);
}

void swim(Game& game) {
    GameState& state = game.state;
    PlayerAction& action = state.action;
    const int worn = state.stats.currentarmor;
    // The fire goes out before the water type is looked at, so that molten water can light it
    // again.
    state.status.burning = false;
    action.healthlosttimer = 1; // no status hurts while he swims
    if (state.play.riding == Riding::landing) state.play.riding = Riding::none;

    const WaterType water = state.level.watertype;
    if (water == WaterType::cure && action.fairywater != FairyWater::used) bathe(game);
    if (water == WaterType::slime && worn != armour::plumber) sting(action, BadWater::poison, 3);
    if (water == WaterType::poison && worn != armour::diver && worn != armour::dragon)
        sting(action, BadWater::poison, 5);
    if (water == WaterType::molten && worn != armour::hearth) {
        burning_start(game);
        sting(action, BadWater::molten, 5);
    }
}

void read_ground(Game& game) {
    GameState& state = game.state;
    PlayerAction& action = state.action;
    const auto on = [&, at = knight_on_screen(game)](const char* layer) { return game["ground"][layer].hits(at); };
    if (on("cancelpads")) state.play.cancelnow = true;

    const bool shallow = on("water");
    const bool wet = (shallow || on("water2")) && !on("walls");
    action.floating = wet && state.stats.currentarmor == armour::balloonist && state.powers.extraballoons > 0;
    // Cleared at each reading, so bad water lasts only as long as sting keeps setting it.
    action.inbadwater = BadWater::none;
    if (!wet) {
        action.swimtimer = 0;
        action.inwater = action.oldwater = dry;
        return;
    }
    action.inwater = action.floating ? floating : swimming;
    // oldwater is still dry here, so if the balloons run out over water, the next reading gives
    // swimming and he splashes in.
    if (action.floating) return;
    if (shallow) swim(game);
    else sting(action, BadWater::deep, 10);
}

// Water breaks a launched knight's fall: he swims on at once.
void splash(Game& game) {
    PlayerAction& action = game.state.action;
    action.oldwater = swimming;
    action.splashnow = true;
    game.play(Sound::watersplash);
    if (std::exchange(action.launching, Launching::none) == Launching::landing)
        action.lastmove = action.launchingdirx < 0 ? Pose::swimleft : Pose::swimright;
}

} // namespace

void tick_terrain(Game& game) {
    const PlayState& play = game.state.play;
    const PlayerAction& action = game.state.action;
    // Landing is let through because swim is what ends it in shallow water; riding is then none by
    // the time the splash is tested below.
    if (play.teleuse == TeleUse::none && (play.riding == Riding::none || play.riding == Riding::landing))
        read_ground(game);

    const bool just_in = action.oldwater == dry && action.inwater == swimming;
    if (just_in && play.riding == Riding::none && action.launching != Launching::flying) splash(game);
}

} // namespace vandrel
