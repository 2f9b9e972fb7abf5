/*
 * Takes the river ride from its first step to the moment it can be steered. One step sees to the
 * music, the next fixes the hour and fills the river record, and the hour then picks the day or
 * night step. Both of those run the same start action, which dresses the layout, sets the speed
 * and only then hands over to the controls and the loop.
 */
#include "game/river/wiring.hpp"

#include "game/items/item_table.hpp"
#include "game/level/music.hpp"
#include "game/level/shades.hpp"
#include "game/river/pieces.hpp"
#include "game/river/ride.hpp"
#include "game/river/steering.hpp"
#include "game/shell/defaults.hpp"
#include "game/shell/game.hpp"
#include "game/shell/overlay.hpp"

namespace vandrel {
namespace {

constexpr std::string_view river_track = "zelda6";

// What is not set here stays as the level in which the ride was bought left it.
void setshades2(Game& game) {
    constexpr int light = 1, dark = 2;
    constexpr int night_sight_armour = 511;
    GameState& state = game.state;
    LevelRecord& level = state.level;
    const bool night = state.clock.night();

    const Weather weather = state.clock.weather = state.clock.savedweather;
    if (weather == Weather::rain) {
        level.shadecolor = night ? ShadeColor::black : ShadeColor::white;
        level.shadefore = ShadeFore::rain;
    }
    if (weather == Weather::fog) level.shadefore = night ? ShadeFore::nightfog : ShadeFore::dayfog;
    if (night) level.shadetime = dark;
    // By day `shadetime` keeps the value it came with, so this can hold without night, and a torch
    // still counts. Green is set last, so it replaces the black or white that rain chose above.
    if (level.shadetime == dark) {
        const bool night_sight = state.equip[armor_slot].id == night_sight_armour;
        if (night_sight || state.equip[special_slot].id == item::torch) level.shadetime = light;
        if (night_sight) level.shadecolor = ShadeColor::green;
    }
    show_darkness(game);
    if (level.shadefore != ShadeFore::none) game["shade"].show(to_word(level.shadefore));
}

void bucketadjust(Game& game) {
    // The shift is relative, so it must run once for each layout. Entering the scene makes a new
    // layout, and only the start step calls this.
    for (const char* name : {"controldisc", "topleft"}) game[name].x -= game.state.platform.buttonadjust;
}

// Lines both sides from the top of the screen to where a piece comes round again.
void lay_banks(Game& game) {
    constexpr int pieces = 10;
    for (int piece = 1; piece <= pieces; ++piece) {
        const double y = downstream * piece / pieces;
        // The pictures run 2, 3, 4, 1 on this side and 4, 3, 2, 1 on the mirrored one, so the two
        // banks show the same picture only at even pieces.
        game["sidelines"].add("BUCKET_Sidelines", piece % 4 + 1, {0, y});
        game["sidelines"].add("BUCKET_Sidelines", piece * 3 % 4 + 1, {1024, y - 50}).scale_x = -1;
    }
}

class RiverScene : public Scene {
public:
    explicit RiverScene(Game& game)
        : Scene(game, "RiverScreen",
                {
                    {1, "", [this] { play(); }},
                    {2, "", [this] { bucketmusicstep(); }},
                    {3, "", [this] { bucketsetupstep(); }},
                    {4, "day", [this] { bucketstartstep(); }},
                    {5, "night", [this] { bucketstartstep(); }},
                }) {}

private:
    void bucketmusicstep() {
        GameState& state = game.state;
        state.river.riverspeed = 0;
        // The closing overlay set this on its way here, so it has to be cleared before the ride
        // begins.
        state.play.unloadall = false;
        state.level.levelmusic = river_track;
        stop_music(game);
        // With the flag unset the scene plays on to the setup step at the next tick. Otherwise
        // `stop()` holds it on this step, behind the waiting screen, while the song is loaded.
        if (!state.platform.musiconoff) return;
        stop();
        show_waiting_screen(game);
        choose_streamed_song(game, river_track);
        loadsong3(game);
    }

    void bucketsetupstep() {
        GameState& state = game.state;
        const auto [hour, minute] = game.ports.clock.now();
        findthesun(state, hour, minute);
        state.river = {.rivermaxspeed = 5, .riverend = 10400, .riverpowerups = 200};
        state.play.ingame = true;
        state.music.currentmusic = "off"; // so that the next level loads its own track
        open_overlay(game, Opening::side_scene);
        // This needs the hour from `findthesun`. The jump runs `bucketstartstep` at once, within
        // this call, so the river record must be filled by now.
        show(state.clock.dayornight == DayOrNight::day ? "day" : "night");
    }

    void bucketstartstep() {
        GameState& state = game.state;
        lay_banks(game);
        setshades2(game);
        bucketadjust(game);
        game["topleft.edityardbutton"].visible = false;
        state.river.riverspeed = 1;
        state.play.gamepaused = Paused::none;
        // The router reads this at a later closing and sends the player to the landing, provided
        // `entrypoint` no longer says `bucket`.
        state.play.othergame = true;
        showbucketstats(game);
        addallcontrols_bucket(game);
        game.attach(bucketloop);
    }
};

} // namespace

void wire_river(Game& game) {
    game.add_scene<RiverScene>(SceneId::bucket);
    bind_river_pieces(game);
}

} // namespace vandrel
