#include "play/verbs.hpp"

#include "engine/words.hpp"
#include "game/level/tile_table.hpp"
#include "game/level/world.hpp"
#include "game/shell/overlay.hpp"
#include "game/worldmap/map_loop.hpp"

namespace vandrel::play {
namespace {

void click_when_shown(Table& table, std::string_view path) {
    table.wait(path, [&] { return table.find(path) != nullptr; });
    table.click(path);
}

void reach_title(Table& table) {
    if (table.game().scene_id() == SceneId::preloader) click_when_shown(table, "skipbutton");
    table.wait("the title",
               [&] { return table.game().scene_id() == SceneId::bulk_code && !table.game().scene().playing(); });
}

} // namespace

void start(Table& table, Arguments arguments) {
    const std::string& where = arguments[0];
    if (where == "editor") {
        table.quit();
        table.settings.editor = true;
        return table.wait("the editor", [&] { return table.game().scene_id() == SceneId::editor; });
    }
    reach_title(table);
    if (where == "title") return;
    if (where != "guest") throw std::runtime_error("a start is title, guest, editor or account NAME");
    table.game().go(SceneId::map);
    table.wait("the map", [&] { return table.game().attached(maploop); });
}

void enter(Table& table, Arguments arguments) {
    Game& game = table.game();
    game.state.level.areaname = arguments[0];
    game.state.level.levelcode = read_whole(arguments[1]);
    game.state.level.entrypoint = EntryPoint::none;
    game.state.play.enteringarea = EnteringArea::chosen;

    const NodeRef left = game.screen();
    const Operation set_off = game.scene_id() == SceneId::map ? game.ops.mapenterfunction : game.ops.loadnewlevel;
    if (set_off == unwired) game.go(SceneId::game);
    else set_off(game);
    table.wait("the level loop",
               [&] { return !left && game.scene_id() == SceneId::game && game.attached(game.ops.gamecycle); });
    table.tick();
}

void leave(Table& table, Arguments) {
    close_overlay(table.game());
}

void place(Table& table, Arguments arguments) {
    const auto [column, row] = read_pair(arguments[0]);
    put_knight_at(table.game(), {(column + 0.5) * cell_size, (row + 0.5) * cell_size});
}

void stand(Table& table, Arguments arguments) {
    Node& megamap = table.node("megamap");
    if (const Node* spot = megamap.find(arguments[0])) {
        megamap.move_to(megamap.position() + table.node("knight").position() - spot->bounds().center());
    } else {
        const auto [x, y] = read_pair(arguments[0]);
        megamap.move_to({static_cast<double>(x), static_cast<double>(y)});
    }
    table.node("walls").move_to(megamap.position());
    table.tick();
}

} // namespace vandrel::play
