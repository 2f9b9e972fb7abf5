/*
 * Builds a Game and fits it with its scenes, bound actors and operations. make_game constructs the
 * object, runs the wiring functions on it one after another and then enters the first scene. The
 * local helpers do this for groups that add scenes, some of which also fill entries of game.ops or
 * call a wiring function of their own.
 */
#include "game/app.hpp"

#include "game/accounts/button_spacing.hpp"
#include "game/accounts/front_end.hpp"
#include "game/accounts/save.hpp"
#include "game/accounts/top_scores_scene.hpp"
#include "game/accounts/wiring.hpp"
#include "game/cutscenes/death_scene.hpp"
#include "game/cutscenes/preloader.hpp"
#include "game/cutscenes/side_scenes.hpp"
#include "game/cutscenes/story_movie.hpp"
#include "game/editor/editor_scene.hpp"
#include "game/enemies/wiring.hpp"
#include "game/house/house_scene.hpp"
#include "game/items/wiring.hpp"
#include "game/level/wiring.hpp"
#include "game/objects/wiring.hpp"
#include "game/pausemenu/pause_menu.hpp"
#include "game/play/wiring.hpp"
#include "game/river/wiring.hpp"
#include "game/shell/overlay.hpp"
#include "game/towns/wiring.hpp"
#include "game/worldmap/map_controls.hpp"
#include "game/worldmap/map_scene.hpp"
#include "game/worldmap/wiring.hpp"
#include "game/worldmap/zone_entry.hpp"
#include "game/yard/wiring.hpp"

namespace vandrel {
namespace {

void add_accounts(Game& game) {
    wire_accounts(game);
    game.add_scene<FrontEnd>(SceneId::bulk_code);
    game.add_scene<ButtonSpacing>(SceneId::android);
    game.add_scene<TopScoresScene>(SceneId::topscores);
    game.ops.saveuserdata = saveuserdata;
}

void add_worldmap(Game& game) {
    wire_worldmap(game);
    game.add_scene<MapScene>(SceneId::map);
    game.ops.mapenterfunction = mapenterfunction;
    game.ops.removeallMAPcontrols = removeallMAPcontrols;
}

void add_house(Game& game) {
    game.add_scene<HouseScene>(SceneId::house);
}

void add_editor(Game& game) {
    game.add_scene<EditorScene>(SceneId::editor);
    wire_editor(game);
}

void add_cutscenes(Game& game) {
    game.add_scene<Preloader>(SceneId::preloader);
    game.add_scene<InnScene>(SceneId::inn);
    game.add_scene<BoomScene>(SceneId::boom);
    game.add_scene<DeathScene>(SceneId::dead);
    game.add_scene<PortalScene>(SceneId::portal);
    // The number picks the movie. StoryMovie is instantiated in its own source file for 1 to 3, so
    // another number here would compile but fail to link.
    game.add_scene<StoryMovie<1>>(SceneId::intro1);
    game.add_scene<StoryMovie<2>>(SceneId::intro2);
    game.add_scene<StoryMovie<3>>(SceneId::intro3);
}

} // namespace

std::unique_ptr<Game> make_game(const Library& library, Ports ports, Settings settings) {
    auto game = std::make_unique<Game>(library, ports, std::move(settings));
    wire_overlay(*game);
    // The functions share one signature, so a new group joins the game by being added to this
    // list.
    for (const Operation add :
         {wire_items, wire_level, wire_play, wire_enemies, wire_objects, add_accounts, add_worldmap, wire_towns,
          wire_pause_menu, add_house, wire_yard, wire_river, add_editor, add_cutscenes})
        add(*game);
    // Entering a scene comes last, when both possible first scenes have been added. The flag is
    // read from game->settings because the parameter was moved from above. With editor set, the
    // preloader is skipped.
    game->go(game->settings.editor ? SceneId::bulk_code : SceneId::preloader);
    return game;
}

} // namespace vandrel
