#pragma once

#include "records/one_based.hpp"

#include <string>

namespace vandrel {

// A test play is `switching` on its way from the editor and on its way back.
enum class Testing { none, switching, testing };
constexpr const char* words(Testing) {
    return "0 1 testing";
}

enum class EditYard { none, asked, editing };
constexpr const char* words(EditYard) {
    return "0 1 2";
}

enum class BuildMode { off, scroll };
constexpr const char* words(BuildMode) {
    return "off scroll";
}

// The tools' fields, which outlast a return to the title.
struct KeptEditor {
    Testing testing = Testing::none;
    std::string levelstringfortesting;
    int oldlevelcode = 0; // the level to go back to after a test play
    std::string oldareaname;
    std::string oldareastring;
    std::string confirmedlevel; // the last level that the server said it had stored

    bool reloading = false; // leaving the level editor returns to the area editor
    int unloadnow = 0;      // counts up while the level editor is left
    int currentblock = 0;   // the brush's tile code; 0 for none
    bool clickdown = false;
    bool mapgrab = false; // the space bar drags the grid
    int editortool = 0;   // the area editor's cell code to paint

    EditYard edityardmode = EditYard::none;
    int blockbase = 0; // the yard's side in cells
    int yardcost = 0;
    int currenteditor = 0; // 0 scrolls, 1 erases, any other is the piece to place
    BuildMode buildmode = BuildMode::off;
    int yardgroundcolor = 0;

    bool housenap = false;
    int housepickedslot = 0; // the open page: 1 to 4 of the bag, 5 to 7 of the chest
};

// The level and area editors, the yard builder and the house.
struct EditorState : KeptEditor {
    OneBased<bool, 10> build; // the builder's plots that are bought
    std::string savetext;     // the last level, area or yard written
    bool createnew = false;   // the edited level is not on the server yet
    int testspeed = 7;
    int testmaxhealth = 100;
};

} // namespace vandrel
