#pragma once

#include "game/editor/saves.hpp"

namespace vandrel {

// An area's ten by ten zones: painted with the tools, or opened in the level editor. Its node is the grid.
class AreaEditor : public GameActor {
public:
    AreaEditor(Node& node, Game& game);

    void tick() override;

private:
    void buildarealayout();
    void choose_tool(int code);
    void openlevel();
    void openalevel();
    void editorsaveareanow(Announce announce);
    Node& block(int zone) const { return node["block" + std::to_string(zone)]; }
};

} // namespace vandrel
