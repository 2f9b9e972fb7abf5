/*
 * Leads the author from the start menu through an area to one of its levels, and back again after
 * a test play. Steps that wait for the author or the server stop the timeline, and a click or a
 * reply moves it on. An area goes from the name form to "loadareanow", is parsed at "areareload"
 * and is painted at "editarea". A level is fetched or restored at "loadzone" and edited at
 * "refreshzone". The names, numbers and strings passed between steps live in the game state.
 */
#include "game/editor/editor_scene.hpp"

#include "game/editor/area_editor.hpp"
#include "game/editor/editor_menu.hpp"
#include "game/editor/level_editor.hpp"
#include "game/editor/saves.hpp"
#include "game/level/requests.hpp"
#include "game/level/stored_level.hpp"
#include "records/area_string.hpp"
#include "records/scripts.hpp"
#include "records/text.hpp"

namespace vandrel {
namespace {

// Empties the level held in memory, so that nothing of the one edited before remains while the
// area is shown.
void levelreset(GameState& state) {
    state.level.levelwidth = state.level.levelheight = 0;
    state.grid = LevelGrid::filled(empty_tile);
}

} // namespace

EditorScene::EditorScene(Game& game)
    : Scene(game, "EditorScreen",
            {
                {1, "editorstart", [this] { editorstart(); }},
                {2, "loadarea", [this] { ask_for_name(false); }},
                {3, "createnewarea", [this] { ask_for_name(true); }},
                {5, "loadareanow", [this] { load_area(); }},
                {9, "areareload", [this] { reload_area(); }},
                {10, "editarea", [this] { edit_area(); }},
                {11, "loadzone", [this] { load_level(); }},
                {13, "refreshzone", [this] { edit_level(); }},
            }) {}

void EditorScene::editorstart() {
    stop();
    GameState& state = game.state;
    state.editor.currentblock = 0;
    state.editor.clickdown = state.editor.mapgrab = false;
    state.platform.oncomputer = state.platform.onwebsite = true;
    state.stats.tokens = 100;
    // A stopped test play passes through here too, so these amounts are set again on each return
    // to the editor.
    state.stats.gnit = 10'000;
    // A death or a log-out has ended a test play, and the author wants his level back.
    if (state.editor.testing != Testing::none) return show("loadzone");

    state.level.levelnumber = 0;
    state.level.areaname.clear();
    game["loadlevelbutton"].on_click([this] { show("loadarea"); });
    game["newlevelbutton"].on_click([this] { show("createnewarea"); });
}

void EditorScene::ask_for_name(bool creating) {
    // Both forms share this function. The flag tells the later reply whether an unknown name may
    // be created, and which form to go back to on failure.
    creating_ = creating;
    game.stage.input().set_focus(&game["loadtext"].set_text(game.state.level.areaname));
    game["goback"].on_click([this] { show("editorstart"); });
    game["loadbutton"].on_click([this] {
        // The name is stored before it is checked, so a refused one is still offered when the form
        // is opened again.
        game.state.level.areaname = game["loadtext"].text();
        if (is_key(game.state.level.areaname)) show("loadareanow");
        else refuse_edit(game, "An area's name is made of letters and digits.");
    });
}

// A new area is asked for too, so that one which has the name already is loaded and not painted over.
void EditorScene::load_area() {
    game.web.post(Owner::scene, scripts::load_area, {{"areaname", game.state.level.areaname}},
                  [this](const Reply& reply) {
                      std::string stored = reply ? reply->text("levelstring") : "";
                      // An area is created only when the server answered and had nothing under
                      // that name. With no reply the area may well exist, so nothing is created
                      // then.
                      if (reply && stored.empty() && creating_) {
                          editorcreateareanow(game);
                          // The new area is opened from a blank string made here, without asking
                          // the server for it again.
                          stored = write_area({});
                      }
                      // The string must parse before it is kept; an empty or damaged one leads
                      // back to the form.
                      if (read_area(stored)) {
                          game.state.area.levelstringforarea = stored;
                          return play("areareload");
                      }
                      show(creating_ ? "createnewarea" : "loadarea");
                      refuse_edit(game, reply ? "There is no area of that name." : "The server did not answer.");
                  });
}

void EditorScene::reload_area() {
    // The area's own string is put back first, since levelstring may by now hold a level. The
    // timeline then runs on into "editarea".
    game.state.level.levelstring = game.state.area.levelstringforarea;
    parseallareadata(game.state);
}

void EditorScene::edit_area() {
    stop();
    levelreset(game.state);
    game.state.editor.createnew = false;
    // Noted for edit_level, which hands it to the LevelEditor it creates and clears it.
    from_area_ = true;
    game["zone"].attach<AreaEditor>(game);
}

void EditorScene::load_level() {
    stop();
    GameState& state = game.state;
    const bool tested = state.editor.testing != Testing::none;
    // The values put aside for the test play come back, since the play may have changed area and
    // level.
    if (tested) {
        state.level.areaname = state.editor.oldareaname;
        state.level.levelnumber = state.editor.oldlevelcode;
        state.area.levelstringforarea = state.editor.oldareastring;
    }
    state.level.levelcode = state.level.levelnumber;
    state.level.levelstring.clear();
    state.music.currentmusic = "OFF";

    // What the server holds may be older than what was tested.
    if (tested && state.editor.confirmedlevel != state.editor.levelstringfortesting) {
        take_level_reply(state, state.editor.levelstringfortesting);
        return play();
    }
    const Form wanted{{"area", state.level.areaname}, {"levelcode", std::to_string(state.level.levelcode)}};
    game.web.post(Owner::scene, scripts::load_level, wanted, [this](const Reply& reply) {
        if (reply && take_level_reply(game.state, reply->text("levelstring"))) return play();
        // If testing stayed set, editorstart would send the author straight back to this step, and
        // so to the same failure.
        game.state.editor.testing = Testing::none;
        play("areareload");
        refuse_edit(game, "The level could not be loaded.");
    });
}

void EditorScene::edit_level() {
    stop();
    Node& zone = game["zone"];
    // The step can be shown again while the editor is attached. The actor is then kept and only
    // set up anew, and from_area_ is left as it is.
    if (!zone.has_actor()) zone.attach<LevelEditor>(game, std::exchange(from_area_, false));
    zone.actor<LevelEditor>().set_up();
}

void wire_editor(Game& game) {
    game.bind<EditorMenu>("LevelEditor_Menu_457");
}

} // namespace vandrel
