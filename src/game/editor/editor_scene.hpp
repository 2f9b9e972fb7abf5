#pragma once

#include "game/shell/game.hpp"

namespace vandrel {

// The start menu, the area editor and the level editor, and the ways between them.
class EditorScene : public Scene {
public:
    explicit EditorScene(Game& game);

private:
    void editorstart();
    void ask_for_name(bool creating);
    void load_area();
    void reload_area();
    void edit_area();
    void load_level();
    void edit_level();

    bool creating_ = false;
    // The next level is opened from the area editor, not on the way back from a test play.
    bool from_area_ = false;
};

void wire_editor(Game& game);

} // namespace vandrel
