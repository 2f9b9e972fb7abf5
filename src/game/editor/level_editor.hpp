#pragma once

#include "game/editor/saves.hpp"

namespace vandrel {

// The level as a grid to paint, drag, save and test. Its node is the grid's container `zone`.
class LevelEditor : public GameActor {
public:
    // A stored level's first save differs from the later ones only when it was opened from the area editor.
    LevelEditor(Node& node, Game& game, bool from_area);

    // Builds the grid anew from the level's record, dropping any paint that was not saved.
    void set_up();
    void tick() override;

private:
    void createalllevelblocks();
    void loadnow();

    void leveleditorclickdown(Point at);
    void leveleditorclickcontrol();
    void paint(Point at);
    void count_down_to_leave();

    bool ready() const { return built_ && state.editor.unloadnow == 0; }
    bool editorsavelevelnow(Announce announce);
    void testlevel();

    // The size at which the grid was built; the record's may have been changed since.
    int width_ = 0;
    int cell_count_ = 0;
    std::vector<Node*> cells_;
    int builder_steps_ = 0;
    bool built_ = false;
    bool never_saved_;
    // Where the pointer was on the last tick, for the drag.
    Point grab_;
};

} // namespace vandrel
