/*
 * Settles how dark a level is, what weather it has and which tint lies over it, and then sets the
 * picture nodes to match. `setshades` works in steps on the same fields of `level`: the weather
 * step resets them, the day or night step may darken an outdoor level, and the darkness step has
 * the last word with lamps, torch and night vision. The order matters, since a later step reads or
 * overwrites what an earlier one left. On the map the fields are worked out but these nodes are
 * left alone.
 */
#include "game/level/shades.hpp"

#include "game/items/item_table.hpp"
#include "game/level/lights.hpp"
#include "game/shell/game.hpp"

namespace vandrel {
namespace {

// Values of `levelshade`.
enum Style {
    plain = 1,
    dark = 2,
    dark_red = 3,
    lit_room = 4,
    woods = 6,
    misty = 8,
    snowy = 10,
    snowy2 = 11,
    blizzard = 12
};
// Values of `shadetime`.
enum Darkness { light = 1, darkness = 2, red_darkness = 3, lit_night = 4 };
// Values of `nightvision`.
enum Vision { plain_sight = 0, night_sight = 1, green_sight = 2 };

bool holds_torch(const GameState& state) {
    return state.equip[special_slot].id == item::torch;
}

// Towns and yards keep their lamps burning all night.
bool lamplit(int leveltype) {
    constexpr int lamplit_level = 2005;
    return (leveltype >= town_level && leveltype <= town_loaded_level) || leveltype == lamplit_level ||
           leveltype == yard_level;
}

ShadeFore look_of_weather(const WorldClock& clock, Weather weather) {
    if (weather == Weather::fog) return clock.night() ? ShadeFore::nightfog : ShadeFore::dayfog;
    return weather == Weather::rain ? ShadeFore::rain : ShadeFore::none;
}

// Only `plain` follows the clock's weather. A misty level passes in fog itself, and so is foggy on
// a dry day too.
ShadeFore look_of_style(const WorldClock& clock, int levelshade) {
    switch (levelshade) {
    case plain: return look_of_weather(clock, clock.weather);
    case woods: return ShadeFore::trees;
    case misty: return look_of_weather(clock, Weather::fog);
    case snowy:
    case snowy2: return ShadeFore::lightsnow;
    case blizzard: return ShadeFore::heavysnow;
    default: return ShadeFore::none;
    }
}

void choose_weather(GameState& state) {
    LevelRecord& level = state.level;
    // Styles 2 to 4 count as indoors, so 1 and 6 are outdoors.
    level.outdoors = level.levelshade < dark || level.levelshade > lit_room;
    const bool sheltered = !level.outdoors || state.orders.questmastermode || state.play.portaled;
    // `savedweather` is left alone, so the day's weather returns when this next runs for a level
    // without shelter. It must come before look_of_style, which reads `weather`.
    state.clock.weather = sheltered ? Weather::off : state.clock.savedweather;

    level.shadetime = light;
    level.shadefore = look_of_style(state.clock, level.levelshade);
    level.shadecolor = level.levelshade == dark_red ? ShadeColor::red : ShadeColor::none;
    if (level.shadefore == ShadeFore::rain || level.shadefore == ShadeFore::heavysnow)
        level.shadecolor = state.clock.night() ? ShadeColor::black : ShadeColor::white;
}

void choose_darkness(GameState& state) {
    LevelRecord& level = state.level;
    const int vision = state.status.nightvision;
    // Takes back the darkness that dayornightswap may just have given a town at night.
    if (lamplit(level.leveltype)) {
        level.shadetime = light;
        if (state.clock.night() && vision == green_sight) level.shadecolor = ShadeColor::green;
    }
    if (level.levelshade == dark) level.shadetime = darkness;
    if (level.levelshade == dark_red) level.shadetime = red_darkness;
    // Only real darkness goes further. A dark red level, for instance, turns from `red_darkness`
    // to `light` with no tint when the knight has plain sight and holds a torch.
    if (level.shadetime != darkness && level.shadetime != red_darkness) return;

    if (vision == night_sight) {
        level.shadetime = lit_night;
    } else if (vision == green_sight || (!level.outdoors && holds_torch(state))) {
        level.shadetime = light;
        level.shadecolor = vision == green_sight ? ShadeColor::green : ShadeColor::none;
    }
}

// The first of each kind of look is the plain picture 1; the others are labels.
template <typename Look>
void show_look(Node& node, Look look) {
    if (look == Look::none) node.show(1);
    else node.show(to_word(look));
}

void show_night(Game& game, bool lit) {
    game.state.level.shadetime = lit ? lit_night : darkness;
    game["ground.groundcolor.nightshade"].alpha = lit ? 0 : 1;
    for (const char* layer : {"ground", "fore", "lights"}) game[layer].show(lit ? 1 : 2);
}

} // namespace

void setshades(Game& game) {
    GameState& state = game.state;
    choose_weather(state);
    if (!state.map.onmap) dayornightswap(game);
    choose_darkness(state);
    if (state.map.onmap) return;
    // Windows and lamps are lit after dark, whatever light the knight brings.
    for (const char* layer : {"ground", "fore", "lights"}) game[layer].set_look("night", state.clock.night() ? 1 : 0);
    show_darkness(game);
    show_look(game["shade"], state.level.shadefore);
    show_lights(game);
}

void dayornightswap(Game& game) {
    const GameState& state = game.state;
    const bool under_night_sky = state.clock.night() && state.level.outdoors;
    const bool lit = holds_torch(state) || state.status.nightvision == night_sight;
    // When neither case fits, the night nodes stay as they were.
    if (under_night_sky && (lit || state.status.nightvision == plain_sight)) {
        show_night(game, lit);
    } else if (state.clock.dayornight == DayOrNight::day || holds_torch(state)) {
        game["ground.groundcolor.nightshade"].visible = false;
        game["nightshade"].visible = false;
    }
}

void show_darkness(Game& game) {
    Node& shade2 = game["shade2"].show(game.state.level.shadetime);
    show_look(shade2["tint"], game.state.level.shadecolor);
}

void show_weather(Game& game) {
    show_look(game["shade"], look_of_weather(game.state.clock, game.state.clock.weather));
}

} // namespace vandrel
