/*
 * Builds a motionless picture of a tile from the tile table's rules, filtered for one fixed day
 * and sorted by height, and scales pictures down to fit a given room.
 */
#include "game/level/still_tile.hpp"

#include "game/level/tile_table.hpp"

#include <algorithm>

namespace vandrel {
namespace {

int height_of(const TileRule* rule) {
    return rule->layer.starts_with("fore") ? 2 : rule->layer == "ground.back" ? 0 : 1;
}

// The rules that hold on an ordinary day, from the ground up. A tile that needs a special day shows all of its own.
std::vector<const TileRule*> visible_rules(int code) {
    static const GameState ordinary_day;
    const auto all = tile_rules(code);
    std::vector<const TileRule*> rules(all.begin(), all.end());
    std::erase_if(rules, [](const TileRule* rule) { return rule->test && !rule->test(ordinary_day); });
    if (rules.empty()) rules.assign(all.begin(), all.end());
    std::erase_if(rules, [](const TileRule* rule) { return rule->alpha == 0; });
    // The sort must be stable to keep the table's order within one height. Tile 154 lists its
    // overhead piece first, and here its wall piece moves ahead of it.
    std::stable_sort(rules.begin(), rules.end(),
                     [](const TileRule* a, const TileRule* b) { return height_of(a) < height_of(b); });
    return rules;
}

} // namespace

void add_still_tile(Node& block, int code) {
    for (const TileRule* rule : visible_rules(code)) {
        Node& piece = block.add_still(rule->clip, rule->picture_of(code), rule->offset);
        for (const char* only_in_play : {"bar", "electroglow"}) {
            if (Node* part = piece.find(only_in_play)) part->remove();
        }
    }
}

void fit_picture(Node& picture, double room) {
    const Rect box = picture.paint_bounds();
    // A small picture is never enlarged. Paint of 128 by 64 in a room of 32 gets scale 0.25, and
    // if its centre was at 64, 32 the node moves to -16, -8 to cancel that.
    const double scale = std::min(1.0, room / std::max(box.width, box.height));
    picture.set_scale(scale).move_to(box.center() * -scale).passive = true;
}

} // namespace vandrel
