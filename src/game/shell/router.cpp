/*
 * Decides which scene follows a closed overlay by trying three groups of rules: side scenes, then
 * the entry point, then the area being entered. The first match wins, so the order of the rules is
 * part of their meaning. Several rules also rewrite the fields they matched, which keeps a request
 * from being answered twice or prepares the next closing.
 */
#include "game/shell/router.hpp"

namespace vandrel {
namespace {

constexpr Playhead stopped = Playhead::stopped;

// The side scenes that come before anything that `entrypoint` asks for.
std::optional<Route> route_detour(GameState& state) {
    LevelRecord& level = state.level;
    EditYard& yard = state.editor.edityardmode;

    // The exchange clears the request as it is read, so it takes effect once.
    if (std::exchange(state.scores.goingtotopscores, false)) return Route{SceneId::topscores, stopped};
    // `route_onward` also matches `forced2` and would go to the game scene, so the maze has to be
    // caught here.
    if (state.play.enteringarea == EnteringArea::forced2 && level.levelcode == maze_levelcode) {
        state.music.currentmusic = "off";
        level.levelmusic = "what";
        return Route{.scene = SceneId::portal, .silence = true, .sound = Sound::spellcast};
    }
    if (level.entrypoint == EntryPoint::logout) return Route{SceneId::bulk_code};
    // The yard takes two closings. The first turns `asked` into `editing` and enters the yard, and
    // the second turns `editing` into `none` and returns to the game.
    if (yard == EditYard::asked) {
        yard = EditYard::editing;
        return Route{SceneId::yard, stopped};
    }
    if (yard == EditYard::editing) {
        yard = EditYard::none;
        level.entrypoint = EntryPoint::test;
        return Route{SceneId::game, stopped};
    }
    // Tested before `othergame`, so as long as `entrypoint` says `bucket` the ride is entered and
    // the landing is not.
    if (level.entrypoint == EntryPoint::bucket) return Route{SceneId::bucket, stopped};
    if (state.play.othergame) {
        level.areaname = "mapspecials"; // the landing at the end of the river
        level.levelcode = 6;
        level.entrypoint = EntryPoint::test;
        // Left for `route_onward`, which turns it into the map at a later closing once no earlier
        // rule holds.
        state.play.enteringarea = EnteringArea::backtomap;
        return Route{.scene = SceneId::game, .playhead = stopped, .overlay_runs_on = true};
    }
    if (level.areaname == "stayingatinn" || state.editor.housenap) {
        level.entrypoint = EntryPoint::test;
        return Route{.scene = SceneId::inn, .silence = true};
    }
    return std::nullopt;
}

// Takes the field by reference to use up a request: `redportal` becomes `test`, which matches
// nothing here next time. `yourhouse` and `booming` are left standing.
std::optional<Route> route_entrypoint(EntryPoint& entrypoint) {
    switch (entrypoint) {
    case EntryPoint::yourhouse: return Route{SceneId::house, stopped};
    case EntryPoint::startingchallenge: entrypoint = EntryPoint::extra2; return Route{SceneId::portal};
    case EntryPoint::redportal: entrypoint = EntryPoint::test; return Route{.scene = SceneId::portal, .label = "red"};
    case EntryPoint::startingcourse: entrypoint = EntryPoint::extra2; return Route{SceneId::game};
    case EntryPoint::booming: return Route{SceneId::boom};
    default: return std::nullopt;
    }
}

std::optional<Route> route_onward(const GameState& state) {
    switch (state.play.enteringarea) {
    case EnteringArea::chosen:
    case EnteringArea::forced:
    case EnteringArea::forced2: return Route{SceneId::game};
    case EnteringArea::backtomap: return Route{SceneId::map, stopped};
    default: break;
    }
    // The area rules above come first, so this and the exit rule count only when no area is being
    // entered.
    if (state.editor.testing == Testing::switching) return Route{SceneId::editor, stopped, "loadzone"};
    if (state.play.canexit == CanExit::leaving) return Route{SceneId::game};
    return std::nullopt;
}

} // namespace

std::optional<Route> route(GameState& state) {
    if (const auto detour = route_detour(state)) return detour;
    if (const auto asked = route_entrypoint(state.level.entrypoint)) return asked;
    return route_onward(state);
}

} // namespace vandrel
