/*
 * Brings a scenario to the title, the map, the editor or a level, and sets things in their places
 * there. `start` goes through the menus with clicks and typed text, waiting for each scene, and
 * registers an account straight with the server before it logs in. `enter` skips the menus: it
 * writes the destination into the game's state and runs the game's own operation for setting off.
 * The waits throw when a scene does not come in time.
 */
#include "play/verbs.hpp"

#include "engine/words.hpp"
#include "game/accounts/progress.hpp"
#include "game/level/tile_table.hpp"
#include "game/level/world.hpp"
#include "game/shell/overlay.hpp"
#include "game/worldmap/map_loop.hpp"
#include "records/scripts.hpp"

namespace vandrel::play {
namespace {

constexpr const char* password = "open sesame";

void click_when_shown(Table& table, std::string_view path) {
    table.wait(path, [&] { return table.find(path) != nullptr; });
    table.click(path);
}

// Works from the preloader and from later scenes alike, since the skip button is clicked only if
// the preloader is up.
void reach_title(Table& table) {
    if (table.game().scene_id() == SceneId::preloader) click_when_shown(table, "skipbutton");
    table.wait("the title",
               [&] { return table.game().scene_id() == SceneId::bulk_code && !table.game().scene().playing(); });
}

// Clicks a button of the front end once its menu has come to rest.
void choose(Table& table, std::string_view button) {
    table.wait(button, [&] { return !table.game().scene().playing(); });
    table.click(button);
}

// An account that is new to the server has saved once, so that it begins on the map.
void register_account(Table& table, const std::string& name) {
    const std::string cookie =
        table.server.ask(scripts::create_user, {{"usertest", name}, {"passtest", password}}).set_cookie;
    // No cookie means that no account was made, so nothing is saved over the progress of a name
    // that exists.
    if (cookie.empty()) return;
    table.server.ask(scripts::save_progress, {{"username", name}, {"string", new_progress()}}, cookie);
}

void log_in(Table& table, const std::string& name) {
    register_account(table, name);
    // The last of these clicks is on the field for the name, so the text typed next goes there.
    for (const char* target : {"startdemo", "continuegame", "loginscreen.usertext"}) choose(table, target);
    table.type(name);
    table.click("loginscreen.passtext");
    table.type(password);
    table.click("loginbutton");
}

void reach_map(Table& table) {
    Game& game = table.game();
    table.wait("the end of the title", [&] { return game.scene_id() != SceneId::bulk_code; });
    table.played.erase(Sound::unlocked); // the menus' chime is also that of locks, which scenarios count
    if (game.scene_id() == SceneId::android) table.click("buttondone");
    table.wait("the map", [&] { return game.attached(maploop); });
}

} // namespace

void start(Table& table, Arguments arguments) {
    const std::string& where = arguments[0];
    if (where == "editor") {
        // Settings count when a game is made, so the old game has to go first. The call to
        // `game()` inside the wait then makes the new one as an editor.
        table.quit();
        table.settings.editor = true;
        return table.wait("the editor", [&] { return table.game().scene_id() == SceneId::editor; });
    }
    reach_title(table);
    if (where == "title") return;
    if (where == "account") {
        log_in(table, arguments[1]);
    } else if (where == "guest") {
        for (const char* button : {"startdemo", "new1", "new2", "startgame"}) choose(table, button);
    } else {
        throw std::runtime_error("a start is title, guest, editor or account NAME");
    }
    reach_map(table);
}

void enter(Table& table, Arguments arguments) {
    Game& game = table.game();
    game.state.level.areaname = arguments[0];
    game.state.level.levelcode = read_whole(arguments[1]);
    game.state.level.entrypoint = EntryPoint::none;
    game.state.play.enteringarea = EnteringArea::chosen;

    // When one level is entered from another, the scene and its loop may already match before
    // anything has loaded. Waiting for this reference to the old screen to go empty tells the new
    // level from the old.
    const NodeRef left = game.screen();
    // Chosen before setting off, while the scene still tells whether the knight leaves from the
    // map.
    const Operation set_off = game.scene_id() == SceneId::map ? game.ops.mapenterfunction : game.ops.loadnewlevel;
    set_off(game);
    table.wait("the level loop",
               [&] { return !left && game.scene_id() == SceneId::game && game.attached(game.ops.gamecycle); });
    table.tick();
}

void leave(Table& table, Arguments) {
    close_overlay(table.game());
}

void place(Table& table, Arguments arguments) {
    const std::string& word = arguments[0];
    const LevelRecord& level = table.game().state.level;
    // Columns and rows count from 0, so the last column of a level 20 wide is 19.
    const int right = level.levelwidth - 1;
    const int bottom = level.levelheight - 1;
    const std::map<std::string_view, std::pair<int, int>> corners{
        {"topleft", {0, 0}}, {"topright", {right, 0}}, {"bottomleft", {0, bottom}}, {"bottomright", {right, bottom}}};
    const auto corner = corners.find(word);
    const auto [column, row] = corner != corners.end() ? corner->second : read_pair(word);
    // The half puts the knight in the middle of the cell: "3,2" is 3.5 cells across and 2.5 down.
    put_knight_at(table.game(), {(column + 0.5) * cell_size, (row + 0.5) * cell_size});
}

void put(Table& table, Arguments arguments) {
    const auto [column, row] = read_pair(arguments[1]);
    table.node(arguments[0]).move_to({(column + 0.5) * cell_size, (row + 0.5) * cell_size});
}

void stand(Table& table, Arguments arguments) {
    Node& megamap = table.node("megamap");
    if (const Node* spot = megamap.find(arguments[0])) {
        megamap.move_to(megamap.position() + table.node("knight").position() - spot->bounds().center());
    } else {
        // A word that names no spot is read as X,Y, and this is the position of the map itself,
        // not of the knight.
        const auto [x, y] = read_pair(arguments[0]);
        megamap.move_to({static_cast<double>(x), static_cast<double>(y)});
    }
    // The walls are a node of their own and must be moved along, or they would no longer lie where
    // the map shows them.
    table.node("walls").move_to(megamap.position());
    table.tick();
}

} // namespace vandrel::play
