/*
 * Redraws a block when its code differs from its picture, clearing the old tile's children first
 * so that repeated calls pile nothing up.
 */
#include "game/editor/tile_picture.hpp"

#include "game/level/still_tile.hpp"

namespace vandrel {

void show_tile(Node& block, int code) {
    if (block.picture() == code) return;
    block.show(code).clear();
    add_still_tile(block, code);
}

void show_tile_on(Node& button, int code) {
    constexpr double room = 48;
    Node& block = button.add("LevelBlock", 1, {});
    show_tile(block, code);
    fit_picture(block, room);
}

} // namespace vandrel
