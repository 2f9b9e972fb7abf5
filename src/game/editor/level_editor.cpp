/*
 * Turns the level's record into a grid of clickable tile nodes, lets the user paint or drag it,
 * and writes it back for saving or testing. `set_up` fixes the size and resets the shared editor
 * state, then `tick` adds cells in batches until `loadnow` fills them and painting opens. From
 * then on paint lives in the cell nodes, and `editorsavelevelnow` copies it into `state.grid`
 * before anything is sent. Exit and test both raise `unloadnow`, which hands every later tick to
 * the countdown that clears the grid and changes scene.
 */
#include "game/editor/level_editor.hpp"

#include "game/editor/editor_menu.hpp"
#include "game/editor/tile_picture.hpp"
#include "game/level/tile_table.hpp"
#include "records/level_string.hpp"
#include "records/number.hpp"

#include <algorithm>

namespace vandrel {
namespace {

constexpr int new_level_side = 44;
constexpr double first_zoom = 0.25;
constexpr int cells_a_tick = 150;
constexpr int leaving_count = 4;
constexpr int test_weapon = 24;

} // namespace

LevelEditor::LevelEditor(Node& node, Game& game, bool from_area)
    : GameActor(node, game, Phase::loops), never_saved_(from_area) {
    Node& menu = game["allmenus"];
    menu["savegame"].on_click([this] { editorsavelevelnow(Announce::yes); });
    menu["testbutton"].on_click([this] { testlevel(); });
    menu["leveldata"].on_click([&menu] { menu.show("zonedata"); });
    menu["exiteditor"].on_click([this] {
        // A countdown already under way, for a test say, is not started over.
        if (state.editor.unloadnow > 0) return;
        state.editor.reloading = true;
        state.editor.unloadnow = 1;
    });
    game["clickarea"].on_press([this](const Pointer& pointer) { leveleditorclickdown(pointer.at); });
    game["clickarea"].on_release([this](const Pointer&) { state.editor.clickdown = false; });
}

void LevelEditor::set_up() {
    LevelRecord& level = state.level;
    EditorState& editor = state.editor;
    if (level.levelstring == "nothing") {
        // Replacing "nothing" keeps a later `set_up` from treating the same level as new again.
        level.levelstring = "wait";
        level.levelwidth = level.levelheight = new_level_side;
        editor.createnew = true;
        game["allmenus"].show("zonedata");
    }
    editor.currentblock = editor.unloadnow = 0;
    editor.reloading = editor.clickdown = editor.mapgrab = false;
    editor.testing = Testing::none;
    editor.oldlevelcode = level.levelcode;
    editor.levelstringfortesting.clear();

    // The width is a divisor below, so it is held to at least 1; a height of 0 simply gives no
    // cells.
    width_ = std::clamp(level.levelwidth, 1, LevelString::cell_count);
    cell_count_ = std::min(width_ * std::clamp(level.levelheight, 0, LevelString::cell_count), LevelString::cell_count);
    builder_steps_ = 0;
    built_ = false;
    node.set_scale(first_zoom);
    // The division drops an unfinished last row, so the crop covers whole rows and `paint`, which
    // tests it, stays within `cells_`.
    node["sheet"].crop = Rect{0, 0, double(width_ * cell_size), double(cell_count_ / width_ * cell_size)};
    game["blocksloaded"].set_text("#" + std::to_string(level.levelcode));
    game.stage.input().on_key([&editor](Key key, bool down) {
        if (key == Key::space) editor.mapgrab = down;
    });
}

void LevelEditor::tick() {
    if (state.editor.unloadnow > 0) return count_down_to_leave();
    if (!built_) createalllevelblocks();
    leveleditorclickcontrol();
}

// Cells beyond the level's size get no node, and keep their codes in the record.
void LevelEditor::createalllevelblocks() {
    builder_steps_ += cells_a_tick;
    // Resumes where the last tick stopped: cells 0 to 149 on the first tick, 150 to 299 on the
    // second. `cells_` must therefore be empty when a build begins.
    for (int n = static_cast<int>(cells_.size()); n < std::min(builder_steps_, cell_count_); ++n) {
        const Point at{double(n % width_ * cell_size), double(n / width_ * cell_size)};
        cells_.push_back(&node["decor"].add("LevelBlock", empty_tile, at).set_name("block" + std::to_string(n + 1)));
    }
    // The steps run past the full `LevelString::cell_count` even for a small grid, so every size
    // waits the same number of ticks before it is filled.
    if (builder_steps_ > LevelString::cell_count) loadnow();
}

void LevelEditor::loadnow() {
    int number = 0;
    // The grid's codes are numbered from 1, while `cells_` starts at 0.
    for (Node* cell : cells_) show_tile(*cell, state.grid[++number]);
    built_ = true;
}

// A click that is over within one tick paints too.
void LevelEditor::leveleditorclickdown(Point at) {
    state.editor.clickdown = true;
    grab_ = at;
    if (!state.editor.mapgrab) paint(at);
}

void LevelEditor::leveleditorclickcontrol() {
    const EditorState& editor = state.editor;
    const Point pointer = game.stage.input().pointer();
    // Hidden afresh on each tick; `paint` shows it again if it reaches a cell.
    node["highlight"].visible = false;
    // Moves by the pointer's change since the last tick: from (100, 80) to (112, 75) shifts the
    // grid by (12, -5). `grab_` has to be updated after this, or the change would be zero.
    if (editor.clickdown && editor.mapgrab) node.move_to(node.position() + pointer - grab_);
    else if (editor.clickdown) paint(pointer);
    grab_ = pointer;

    const Point preview = node.from_stage(pointer - Point{15, 15});
    show_tile(node["floater"].move_to({round_half_up(preview.x), round_half_up(preview.y)}),
              std::max(editor.currentblock, empty_tile));
    node["sheet.ground"].show(state.level.levelground);
    const std::string name = "tile." + std::to_string(editor.currentblock) + ".name";
    const Library& art = game.stage.library();
    game["brushtext"].set_text(art.defines(name) ? art.text(name) : editor.currentblock == empty_tile ? "eraser" : "");
}

void LevelEditor::paint(Point at) {
    const Point local = node.from_stage(at);
    // A brush of 0 paints nothing, and clicks are ignored until the grid is filled and once
    // leaving has begun.
    if (!ready() || state.editor.currentblock == 0 || !node["sheet"].crop->contains(local)) return;
    // Row times width plus column: in a grid 44 wide, row 2 and column 5 give 2 * 44 + 5 = 93, the
    // node named "block94".
    Node& cell = *cells_[static_cast<std::size_t>(int(local.y) / cell_size * width_ + int(local.x) / cell_size)];
    show_tile(cell, state.editor.currentblock);
    node["highlight"].move_to(cell.position()).visible = true;
}

void LevelEditor::count_down_to_leave() {
    EditorState& editor = state.editor;
    // The nodes and the pointers to them go together, so no pointer to a removed cell is kept.
    node["decor"].clear();
    cells_.clear();
    // Starting from 1, the count reaches 2 and 3 and returns; the third tick makes it 4 and
    // leaves.
    if (++editor.unloadnow < leaving_count) return;

    // Drops the key handler that `set_up` installed.
    game.stage.input().on_key({});
    if (editor.testing == Testing::switching) game.go(SceneId::game);
    else game.scene().play(editor.reloading ? "areareload" : "refreshzone");
}

bool LevelEditor::editorsavelevelnow(Announce announce) {
    if (!ready()) return false;
    // What is judged is what would be sent: the cells as painted, not as they were loaded.
    const LevelGrid loaded = state.grid;
    int number = 0;
    // `settings_hold` is asked after this copy, and a refusal puts the loaded codes back.
    for (const Node* cell : cells_) state.grid[++number] = cell->picture();
    if (!game["allmenus"].actor<EditorMenu>().settings_hold()) {
        state.grid = loaded;
        return false;
    }
    // A new level sends "1", and its next save "0". A stored one opened from the area sends
    // "false" once, then "0".
    const bool first = std::exchange(never_saved_, false);
    buildlevelstring(game, state.editor.createnew ? "1" : first ? "false" : "0", announce);
    return true;
}

void LevelEditor::testlevel() {
    // The save fills `savetext` before it returns, so the test can take the text without waiting
    // for the server. It must also come before `unloadnow` is raised, since saving needs
    // `ready()`.
    if (!editorsavelevelnow(Announce::no)) return;
    EditorState& editor = state.editor;
    state.stats.weaponnumber = test_weapon;
    state.stats.health = state.stats.maxhealth = editor.testmaxhealth;
    state.stats.currentspeed = editor.testspeed;
    editor.levelstringfortesting = editor.savetext;
    editor.oldareaname = state.level.areaname;
    editor.oldareastring = state.area.levelstringforarea;
    editor.testing = Testing::switching;
    editor.unloadnow = 1;
}

} // namespace vandrel
