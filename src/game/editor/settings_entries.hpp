#pragma once

#include "game/shell/game.hpp"
#include "records/fault.hpp"

#include <variant>

namespace vandrel {

// A text field of the settings page or a pop-up, and the field of the level that it edits.
struct SettingsEntry {
    std::string name;
    std::variant<int*, Loose*, std::string*> field;
};

using SettingsEntries = std::vector<SettingsEntry>;

SettingsEntries page_entries(LevelRecord& level);
// Of "extraspopup", "signpopup", "storepopup" or "trespopup".
SettingsEntries popup_entries(std::string_view popup, LevelRecord& level);

void show_entries(Node& page, const SettingsEntries& entries);

// Takes all that is typed into the level. When an entry would break the stored form, takes nothing and says why.
Fault take_entries(const Node& page, const SettingsEntries& entries, const LevelRecord& level);

} // namespace vandrel
