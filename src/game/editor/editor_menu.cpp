/*
 * Drives the level editor's tool strip, whose buttons change the current tile, the zoom and the
 * level's settings. The constructor wires the buttons of the strip itself; those of a palette or
 * the settings page are wired by entered, when their picture is shown. On the settings page looper
 * copies the typed values into the level at each tick, and its faults are reported only when the
 * author closes the page or asks for an update. Popups check and take their own entries on
 * closing.
 */
#include "game/editor/editor_menu.hpp"

#include "game/editor/saves.hpp"
#include "game/editor/tile_picture.hpp"
#include "game/level/stored_level.hpp"
#include "records/number.hpp"

#include <algorithm>

namespace vandrel {
namespace {

constexpr OneBased<std::string_view, 5> palette_pages{{"walls", "special", "floors", "items", "bads"}};
constexpr double zoom_step = 0.1;
constexpr double smallest_zoom = 0.05;
// How far left of the menu's origin a jump puts its group.
constexpr double palette_margin = 500;
constexpr int ground_colors = 13;

void jump_to(Node& palette, int group) {
    // Moving the palette the opposite way brings the group's marker to a fixed place: a marker at
    // 800 puts the palette at -1300, so at scale 1 the marker lies 500 left of the origin.
    palette.x = -palette["break" + std::to_string(group)].x - palette_margin;
}

} // namespace

EditorMenu::EditorMenu(Node& node, Game& game) : GameActor(node, game) {
    for (int page = 1; page <= palette_pages.size(); ++page) {
        node["b" + std::to_string(page)].on_click([&node, page] { node.show(palette_pages[page]); });
    }
    node["erasebutton"].on_click([this] { state.editor.currentblock = empty_tile; });
    node["zoominbutton"].on_click([this] { zoom(zoom_step); });
    node["zoomoutbutton"].on_click([this] { zoom(-zoom_step); });
}

void EditorMenu::zoom(double step) {
    Node& zone = game["zone"];
    // The lower limit keeps repeated zooming out from reaching zero or a negative scale, which
    // would mirror the zone.
    zone.set_scale(std::max(zone.scale_x + step, smallest_zoom));
}

void EditorMenu::entered(int) {
    // The page is recognised by a node that it contains, not by its picture number.
    if (Node* palette = node.find("alltools")) set_up_palette(*palette);
    if (node.find("updatebutton")) set_up_settings();
}

void EditorMenu::tick() {
    // Copying pauses while unloadnow is set, so an update that has been asked for is not
    // overwritten from the page.
    if (node.find("updatebutton") && state.editor.unloadnow == 0) looper();
}

// The art names each button after its code, and lays a page's jump buttons out in the order of their groups.
void EditorMenu::set_up_palette(Node& palette) {
    constexpr std::string_view stem = "button";
    for (Node* button : palette.children()) {
        if (!button->name().starts_with(stem)) continue;
        // A button named "button12" stands for tile code 12; the digits after the stem both draw
        // it and select it.
        const int code = to_int(button->name().substr(stem.size()));
        show_tile_on(*button, code);
        button->on_click([this, code] { state.editor.currentblock = code; });
    }
    int group = 0;
    for (Node* button : node.children()) {
        // The captured group is a copy of the counter after its increase. Each button therefore
        // keeps its own number while the outer counter goes on.
        if (button->name().starts_with("jump"))
            button->on_click([&palette, group = ++group] { jump_to(palette, group); });
    }
    jump_to(palette, 1);
}

void EditorMenu::set_up_settings() {
    LevelRecord& level = state.level;
    // The default goes in before show_entries, so the page shows it and looper reads the same
    // value back.
    if (level.levelmusic.empty() || level.levelmusic == "0") level.levelmusic = "overworld";
    show_entries(node, page_entries(level));
    looper();

    node["closebutton"].on_click([this] {
        if (const Fault fault = looper()) refuse_edit(game, *fault);
        else node.show(1);
    });
    node["updatebutton"].on_click([this] {
        // An update already under way is not started twice, and one whose settings fail the check
        // leaves the page open with the reason shown.
        if (state.editor.unloadnow > 0 || !settings_hold()) return;
        state.editor.unloadnow = 1;
        node.show(1);
    });
    set_up_ground_popup();
    set_up_popup("extrasbutton", "extraspopup");
    set_up_popup("signbutton", "signpopup");
    set_up_popup("tresbutton", "trespopup");
    set_up_popup("storebutton", "storepopup");
}

void EditorMenu::set_up_popup(std::string_view opener, std::string_view name) {
    Node& popup = node[name];
    const SettingsEntries entries = popup_entries(name, state.level);
    show_entries(popup, entries);
    node[opener].on_click([&popup] { popup.scale_x = 1; });
    // The entries are captured by value because the handler runs after this function has returned.
    // On a fault the popup stays open, so the author can correct what was typed.
    popup["closebutton"].on_click([this, &popup, entries] {
        if (const Fault fault = take_entries(popup, entries, state.level)) refuse_edit(game, *fault);
        else popup.scale_x = 0;
    });
}

void EditorMenu::set_up_ground_popup() {
    Node& popup = node["groundcolorpopup"];
    node["groundcolorcolor"].show(state.level.levelground);
    node["groundcolorbutton"].on_click([&popup] { popup.scale_x = 1; });
    for (int color = 1; color <= ground_colors; ++color) {
        popup["pick" + std::to_string(color)].on_click([this, &popup, color] {
            // A colour comes from a fixed set of buttons, so it is stored at once and the popup
            // closes without a check.
            state.level.levelground = color;
            node["groundcolorcolor"].show(color);
            popup.scale_x = 0;
        });
    }
}

// Copies the page's entries into the level. A size that is no whole number counts as none, which cannot be stored.
Fault EditorMenu::looper() {
    const double width = to_number(node["widthtext"].text());
    const double height = to_number(node["heighttext"].text());
    node["addup"].set_text(number_text(width * height));

    const Fault fault = take_entries(node, page_entries(state.level), state.level);
    // A width of 12 equals its rounded value and is kept; 12.5 rounds to 13, differs and becomes
    // 0. Both sizes are stored even when take_entries has reported a fault.
    state.level.levelwidth = width == round_half_up(width) ? round_to_int(width) : 0;
    state.level.levelheight = height == round_half_up(height) ? round_to_int(height) : 0;
    return fault;
}

bool EditorMenu::settings_hold() {
    // On the settings page the entries are read once more, to catch typing since the last tick. On
    // other pages the level already holds them.
    Fault fault = node.find("updatebutton") ? looper() : std::nullopt;
    if (!fault) {
        // The level is checked as a whole only after its entries were accepted, so a fault in an
        // entry is reported first and without the prefix.
        fault = level_fault(stored_level(state));
        if (fault) fault = "This cannot be stored: " + *fault + ".";
    }
    if (fault) refuse_edit(game, *fault);
    return !fault;
}

} // namespace vandrel
