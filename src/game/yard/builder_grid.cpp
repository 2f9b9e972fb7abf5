/*
 * Lays out the yard's cells 60 to a tick, then shows the stored yard in them and lets clicks place
 * and erase pieces. `blockname_` is the next cell to lay; once it has passed the last one,
 * loadyardnow fills the cells and the actor sleeps. From then on clicks change gnit and the
 * working cells, while `state.grid` stays untouched.
 */
#include "game/yard/builder_grid.hpp"

#include "game/level/still_tile.hpp"
#include "game/level/tile_table.hpp"
#include "game/yard/plots.hpp"

#include <algorithm>

namespace vandrel {
namespace {

constexpr int cells_per_tick = 60;

} // namespace

void BuilderGrid::tick() {
    for (int step = 0; step < cells_per_tick; ++step) {
        if (!cells_.has(blockname_)) return loadyardnow();
        createbuilderblock(blockname_++);
    }
}

void BuilderGrid::createbuilderblock(int number) {
    const int side = state.editor.blockbase;
    // With a side of 21 the square ends at cell 441, so cell 442 gets no node.
    if (number > side * side || yard_plot(state.play.housespot).reserves(number)) return;

    // Numbers start at 1: with a side of 21, cell 22 lands in row 1, column 0.
    const int row = (number - 1) / side;
    const Point at = Point{static_cast<double>((number - 1) % side), static_cast<double>(row)} * cell_size;
    node["holder"].add("BluePrint", at).fix();
    Node& block = node.add("YardBlock", empty_tile, at).set_name("block" + std::to_string(number));
    cells_[number].block = block.on_click([this, number] { clicked(cells_[number]); });
}

void BuilderGrid::loadyardnow() {
    for (int number = 1; number <= cells_.size(); ++number)
        show(cells_[number], std::max(state.grid[number], empty_tile));
    loaded_ = true;
    sleep();
}

// Gnit changes hands at once, whether or not the yard is ever saved.
void BuilderGrid::clicked(Cell& cell) {
    if (!loaded_) return;
    const EditorState& editor = state.editor;
    int& gnit = state.stats.gnit;
    if (editor.currenteditor == eraser_tool) {
        // Pays back what was spent here on this visit and zeroes it, so a stored piece, whose
        // value is 0, pays nothing.
        gnit += std::exchange(cell.value, 0);
        show(cell, empty_tile);
    } else if (editor.currenteditor > eraser_tool && gnit >= editor.yardcost && cell.code == empty_tile) {
        gnit -= cell.value = editor.yardcost;
        show(cell, editor.currenteditor);
    }
}

void BuilderGrid::show(Cell& cell, int code) {
    cell.code = code;
    if (!cell.block) return;
    Node& piece = cell.block->show(code)["piece"];
    piece.clear();
    add_still_tile(piece, yardconverter(code));
}

} // namespace vandrel
