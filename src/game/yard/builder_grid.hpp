#pragma once

#include "game/shell/game.hpp"
#include "records/level_string.hpp"

namespace vandrel {

// The values of `currenteditor` that are not pieces.
inline constexpr int scroll_tool = 0;
inline constexpr int eraser_tool = 1;

// The working copy of the yard. It lays its cells out over a second or so, and then shows the stored yard in them.
class BuilderGrid : public GameActor {
public:
    using GameActor::GameActor;

    void tick() override;

    bool loaded() const { return loaded_; }
    int code(int cell) const { return cells_[cell].code; }

private:
    // Reserved cells and those beyond the square have no node: they only carry their stored codes.
    struct Cell {
        int code = empty_tile;
        int value = 0; // what its piece cost on this visit
        NodeRef block;
    };

    void createbuilderblock(int number);
    void loadyardnow();
    void clicked(Cell& cell);
    static void show(Cell& cell, int code);

    OneBased<Cell, LevelString::cell_count> cells_;
    int blockname_ = 1;
    bool loaded_ = false;
};

} // namespace vandrel
