/*
 * Lets the author paint an area's zones or pick one to open as a level. The grid's cells are the
 * working copy: a cell's picture is its zone code, and state.area.l is brought up to date only by
 * editorsaveareanow. The x scale of "clickarea" doubles as the mode, zero for painting and
 * anything else for opening. Each tick follows the pointer with the cursor that fits the mode.
 */
#include "game/editor/area_editor.hpp"

#include "records/area_string.hpp"

namespace vandrel {
namespace {

constexpr int zones_across = 10;
constexpr int zone_size = 50;
constexpr int last_zone_code = 17;
constexpr double open_mode_scale = 1.5;

constexpr std::pair<std::string_view, int> tools[]{
    {"buttonerase", 1}, {"buttonzone", 2},    {"buttonup", 4},  {"buttondown", 5},   {"buttonleft", 6},
    {"buttonright", 7}, {"buttondoorway", 8}, {"buttonmap", 9}, {"buttonlevel", 12},
};

} // namespace

AreaEditor::AreaEditor(Node& node, Game& game) : GameActor(node, game, Phase::loops) {
    // With tool 0 a press on a cell changes nothing, so no zone can be painted before a tool is
    // chosen.
    state.editor.editortool = 0;
    game["areanametext"].set_text(state.level.areaname);
    buildarealayout();

    for (const auto& [button, code] : tools) game[button].on_click([this, code = code] { choose_tool(code); });
    game["buttonopen"].on_click([&game] { game["clickarea"].scale_x = open_mode_scale; });
    game["clickarea"].on_click([this] { openalevel(); });
    game["allmenus.savegame"].on_click([this] { editorsaveareanow(Announce::yes); });
    game["allmenus.goback"].on_click([&game] { game.scene().show("editorstart"); });
}

void AreaEditor::buildarealayout() {
    for (int zone = 1; zone <= Zones::size(); ++zone) {
        const int code = state.area.l[zone];
        // Zones count from 1, row by row. Zone 25 has index 24, so it lies in column 4 and row 2,
        // at (200, 100).
        const Point at{double((zone - 1) % zones_across * zone_size), double((zone - 1) / zones_across * zone_size)};
        // A code above last_zone_code is drawn as empty, and a later save reads it back as empty.
        Node& cell = node.add("AreaBlock", code > last_zone_code ? AreaString::empty_zone : code, at);
        cell.set_name("block" + std::to_string(zone)).on_press([this, &cell](const Pointer&) {
            if (state.editor.editortool != 0) cell.show(state.editor.editortool);
        });
    }
}

void AreaEditor::choose_tool(int code) {
    state.editor.editortool = code;
    game["clickarea"].scale_x = 0;
}

void AreaEditor::tick() {
    const Point pointer = game.stage.input().pointer();
    const bool opening = game["clickarea"].scale_x != 0;
    game["zoomer"].move_to(pointer).visible = opening;
    game["floater"].move_to(pointer + Point{5, -25}).show(state.editor.editortool).visible = !opening;

    openlevel();
    game["modetext"].set_text("ZONE " + std::to_string(state.level.levelnumber));
    state.level.areaname = game["areanametext"].text();
}

// Finds the one zone under the pointer; 0 off the grid.
void AreaEditor::openlevel() {
    // In units of zones, a pointer at (230, 120) on the grid becomes (4.6, 2.4). Cutting off the
    // fractions gives row 2 and column 4, and so zone 25.
    const Point at = node.from_stage(game.stage.input().pointer()) * (1.0 / zone_size);
    const bool inside = Rect{0, 0, zones_across, zones_across}.contains(at);
    state.level.levelnumber = inside ? static_cast<int>(at.y) * zones_across + static_cast<int>(at.x) + 1 : 0;
}

void AreaEditor::openalevel() {
    // The zone is found anew, so that it matches this click and not the pointer's place at the
    // last tick.
    openlevel();
    if (state.level.levelnumber == 0) return;
    // The painted cells are saved before the scene moves on, since the pictures hold changes that
    // state.area.l lacks.
    editorsaveareanow(Announce::no);
    game.scene().show("loadzone");
}

void AreaEditor::editorsaveareanow(Announce announce) {
    for (int zone = 1; zone <= Zones::size(); ++zone) state.area.l[zone] = block(zone).picture();
    buildareastring(game, announce);
}

} // namespace vandrel
