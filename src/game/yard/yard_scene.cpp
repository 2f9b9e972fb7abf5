/*
 * Runs the builder from set-up to exit. set_up resets the editor's state, centres the grid and
 * attaches editorloop, which keeps the gnit count, the build mode and the tool icon in step with
 * what the menu and the grid change. Saving hands the grid's cells to yardsavelevelnow. Leaving
 * stops the loop and closes the overlay only when no web request is under way.
 */
#include "game/yard/yard_scene.hpp"

#include "game/accounts/save.hpp"
#include "game/level/music.hpp"
#include "game/level/tile_table.hpp"
#include "game/shell/overlay.hpp"
#include "game/yard/builder_grid.hpp"
#include "game/yard/edit_menu.hpp"
#include "game/yard/plots.hpp"
#include "game/yard/yard_save.hpp"

namespace vandrel {
namespace {

constexpr double zoom_step = 0.5;

void editorloop(Game& game) {
    EditorState& editor = game.state.editor;
    game["allgnit"].set_text(game.state.stats.gnit);
    // Only the hand, tool 0, lies below the eraser, so holding a piece or the eraser keeps a press
    // from dragging the grid.
    editor.buildmode = editor.currenteditor < eraser_tool ? BuildMode::scroll : BuildMode::off;
    show_yard_tool(game["editormenu.editingicon"], editor.currenteditor);
}

// The level asks for the yard anew, and must not overtake its save.
void leave_once_saved(Game& game) {
    // While a request is still running this attaches itself to be called again; the first call
    // that finds the web idle detaches it and closes.
    if (game.web.busy()) return game.attach(leave_once_saved);
    game.detach(leave_once_saved);
    close_overlay(game);
}

} // namespace

YardScene::YardScene(Game& game) : Scene(game, "YardScreen", {{1, "", [this] { set_up(); }}}) {}

void YardScene::set_up() {
    GameState& state = game.state;
    EditorState& editor = state.editor;
    stop();
    stop_music(game);
    state.music.currentmusic = "off";
    // The theme page edits `levelmusic` and the save writes it, so it has to start from the yard's
    // day track.
    state.level.levelmusic = state.level.daymusic;
    editor.blockbase = yard_plot(state.play.housespot).side;
    editor.yardcost = 0;
    editor.buildmode = BuildMode::scroll;
    editor.currenteditor = scroll_tool;
    editor.yardgroundcolor = state.level.levelground;

    // Moves the grid up and left by half its side, which puts its middle at the window's origin:
    // 10.5 cells each way for a side of 21.
    game["buildwindow.builderzone"].move_to(Point{-0.5, -0.5} * (editor.blockbase * cell_size));
    open_overlay(game, Opening::side_scene);
    game.attach(editorloop);
    wire_buttons();
}

void YardScene::wire_buttons() {
    Node& menu = game["editormenu"];
    game["zoomin"].on_click([this] { zoom(zoom_step); });
    game["zoomout"].on_click([this] { zoom(-zoom_step); });
    menu["openmenubutton"].on_click([&menu] { menu.show(YardMenu::palette); });
    menu["themebutton"].on_click([&menu] { menu.show(YardMenu::theme); });
    menu["savebutton"].on_click([this] { saveyardnow(); });
    menu["exitbutton"].on_click([this] { exityardnow(); });
}

void YardScene::zoom(double step) {
    Node& window = game["buildwindow"];
    // A step that would bring the scale to 0 or below is ignored: at 0.5, zooming out does
    // nothing.
    if (window.scale_x + step > 0) window.set_scale(window.scale_x + step);
}

void YardScene::saveyardnow() {
    const auto& grid = game["buildwindow.builderzone"].actor<BuilderGrid>();
    // Until the grid has loaded, its cells are all empty, and saving them would overwrite the
    // stored yard with bare ground.
    if (!grid.loaded() || leaving_) return;
    saveuserdata(game);
    yardsavelevelnow(game, grid);
}

void YardScene::exityardnow() {
    // Turns further saves away, so that the wait below is not prolonged by new ones from the save
    // button.
    leaving_ = true;
    game.state.editor.edityardmode = EditYard::editing;
    game.detach(editorloop);
    game["buildwindow"].passive = true; // a piece placed now could never be saved
    leave_once_saved(game);
}

} // namespace vandrel
