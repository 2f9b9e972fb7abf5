/*
 * Fills the two pages of the builder's bar and turns clicks on them into state. The palette sets
 * `currenteditor` and `yardcost`, which the grid reads when a cell is clicked. The theme page
 * steps through ground colours and tracks and writes them straight into the editor and level
 * state, from which the yard's save is built.
 */
#include "game/yard/edit_menu.hpp"

#include "game/level/music.hpp"
#include "game/level/still_tile.hpp"
#include "game/level/tile_table.hpp"
#include "game/yard/builder_grid.hpp"

namespace vandrel {
namespace {

struct Piece {
    int code;
    int price;
};

constexpr Piece pieces[] = {
    {2, 1},   {3, 1},  {4, 0},  {5, 1},    {10, 0},   {11, 0},   {12, 1},   {13, 2},   {14, 2},
    {15, 2},  {16, 2}, {17, 3}, {30, 10},  {31, 10},  {51, 1},   {52, 5},   {53, 2},   {54, 8},
    {55, 10}, {56, 3}, {57, 5}, {60, 500}, {61, 500}, {62, 500}, {63, 500}, {64, 500},
};

constexpr double swipe = 500;
constexpr double icon_side = 60;
constexpr int ground_colors = 12;

// In the order of a picker's pictures. Picture 1 stands for any track that is not listed.
constexpr int first_track_picture = 2;
constexpr std::string_view day_tracks =
    "grumpytown carnival course desertturkey dragonport fairypond junglehunters market mcgreggor mushroompipes "
    "mushroomworks robottown slimepocalypse vespamansion zelda3 zelda6";
constexpr std::string_view night_tracks = "dragonportnight fairypond mushroomnights overworldnight townnight";

void add_piece_icon(Node& holder, int code) {
    Node& picture = holder.add("Layer");
    add_still_tile(picture, yardconverter(code));
    fit_picture(picture, icon_side);
}

// Both handlers keep `track` by reference, so it must outlive them; the play button thus previews
// whatever the picker chose last.
void wire_track(Game& game, Node& picker, Node& play_button, std::string_view tracks, std::string& track) {
    if (const auto place = place_of(tracks, track)) picker.show(first_track_picture + *place);
    picker.on_click([&picker, tracks, &track] {
        // Past the last picture it goes back to 2, not 1, so a click lands on a listed track.
        // Picture 2 stands for index 0 in `tracks`.
        picker.show(picker.picture() == picker.pictures() ? first_track_picture : picker.picture() + 1);
        track = word_at(tracks, picker.picture() - first_track_picture);
    });
    play_button.on_click([&game, &track] {
        stop_music(game);
        preview_song(game, track);
    });
}

} // namespace

void YardMenu::entered(int picture) {
    if (picture == closed) return;
    node["closebutton"].on_click([this] { closenow(); });
    if (picture == palette) open_palette();
    else open_theme();
}

void YardMenu::open_palette() {
    Node& strip = node["optionsmenu"];
    for (const Piece& piece : pieces) {
        Node& button = strip["button" + std::to_string(piece.code)];
        add_piece_icon(button["icon"], piece.code);
        button["price"].set_text(piece.price);
        // The piece is captured by value, so each button keeps its own code and price after the
        // loop has ended.
        button.on_click([this, piece] {
            state.editor.yardcost = piece.price;
            state.editor.currenteditor = piece.code;
        });
    }
    node["moveleft"].on_click([&strip] { strip.x += swipe; });
    node["moveright"].on_click([&strip] { strip.x -= swipe; });
    // `yardcost` may keep the last piece's price here, since erasing pays back what the cell
    // itself remembers.
    node["erasebutton"].on_click([this] { state.editor.currenteditor = eraser_tool; });
}

void YardMenu::open_theme() {
    int& color = state.editor.yardgroundcolor;
    Node& picker = node["groundpicker"].show(color);
    picker.on_click([&picker, &color] {
        // Colours run from 1 to 12: after 11 comes 12, and after 12 comes 1.
        color = color >= ground_colors ? 1 : color + 1;
        picker.show(color);
    });
    wire_track(game, node["music1picker"], node["play1x"], day_tracks, state.level.levelmusic);
    wire_track(game, node["music2picker"], node["play2x"], night_tracks, state.level.challengemusic);
    node["stopmusic"].on_click([this] { stop_music(game); });
}

void YardMenu::closenow() {
    // Puts any piece or the eraser down, so that the grid can be dragged again once the page is
    // shut.
    state.editor.currenteditor = scroll_tool;
    node.show(closed);
}

void show_yard_tool(Node& icon, int tool) {
    const int shown = icon.picture();
    // The hand, tool 0, gets look 1 and the eraser, tool 1, gets look 2; a piece gets look 0 and
    // its tile as an icon instead.
    icon.show(tool).set_look("tool", tool > eraser_tool ? 0 : tool + 1);
    // editorloop calls this over and over, so the icon is rebuilt only when its picture has
    // changed.
    if (icon.picture() == shown) return;
    icon.clear();
    if (tool > eraser_tool) add_piece_icon(icon, tool);
}

} // namespace vandrel
