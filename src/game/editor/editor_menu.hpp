#pragma once

#include "game/editor/settings_entries.hpp"

namespace vandrel {

// The level editor's tool strip, with its five palettes and its settings page.
class EditorMenu : public GameActor {
public:
    EditorMenu(Node& node, Game& game);

    void tick() override;
    void entered(int picture) override;

    // Whether the level can be stored as it is set. If not, says why.
    bool settings_hold();

private:
    void zoom(double step);
    void set_up_palette(Node& palette);
    void set_up_settings();
    void set_up_popup(std::string_view opener, std::string_view name);
    void set_up_ground_popup();
    Fault looper();
};

} // namespace vandrel
