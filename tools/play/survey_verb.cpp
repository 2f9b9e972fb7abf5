/*
 * Saves a picture of the whole level, however little of it the game's own view shows. `survey`
 * finds the rectangle that the level covers on the stage, and `draw_world` draws that rectangle
 * with the other nodes hidden for the moment.
 */
#include "play/verbs.hpp"

#include "game/level/tile_table.hpp"
#include "platform/desktop/screenshot.hpp"

#include <algorithm>

namespace vandrel::play {
namespace {

constexpr double longer_side = 1600;

// Draws this part of the stage with the world and the knight alone.
DrawList draw_world(Game& game, Rect view) {
    std::vector<Node*> hidden = game.stage.root().children();
    std::erase(hidden, game.screen().parent());
    for (Node* node : game.screen().children()) {
        if (node->name() != "ground" && node->name() != "player" && node->name() != "fore") hidden.push_back(node);
    }
    // Nodes that were hidden already leave the list, or the last loop would make them visible.
    std::erase_if(hidden, [](const Node* node) { return !node->visible; });

    for (Node* node : hidden) node->visible = false;
    std::swap(game.stage.view, view);
    DrawList list = game.draw();
    // `view` now holds the stage's former view, so the second swap puts it back.
    std::swap(game.stage.view, view);
    for (Node* node : hidden) node->visible = true;
    return list;
}

} // namespace

void survey(Table& table, Arguments arguments) {
    Game& game = table.game();
    const LevelRecord& level = game.state.level;
    const Rect world{0, 0, 1.0 * level.levelwidth * cell_size, 1.0 * level.levelheight * cell_size};
    const Rect view = table.node("ground").stage_transform().apply(world);
    if (world.empty()) throw std::runtime_error("the level has no cells");

    // A view of 3200 by 800 gets zoom 0.5 and is saved as 1600 by 400; smaller ones are never
    // enlarged.
    const double zoom = std::min(longer_side / std::max(view.width, view.height), 1.0);
    Screenshots(table.shared.art_folder)
        .save(draw_world(game, view), view, static_cast<int>(view.width * zoom), static_cast<int>(view.height * zoom),
              arguments[0]);
}

} // namespace vandrel::play
