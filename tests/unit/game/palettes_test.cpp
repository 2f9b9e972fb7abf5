/*
 * Clicks through the five pages of the editor's palette as a player would, trying each jump and
 * then the buttons it brings into view, and gathers the codes that these pick.
 */
#include "play/script.hpp"

#include <gtest/gtest.h>

#include <set>

namespace vandrel {

TEST(Palettes, EveryCodeHasAPictureAndCanBePickedAfterSomeJump) {
    const play::Shared shared;
    play::Table table(shared);
    for (const char* line : {"start editor", "click newlevelbutton", "type glade", "click loadbutton", "tick 3",
                             "click 90,170", "tick 20"}) {
        play_line(table, line);
    }
    std::set<int> picked;
    for (int page = 1; page <= 5; ++page) {
        table.click("allmenus.b" + std::to_string(page));
        for (const Node* jump : table.node("allmenus").children()) {
            if (!jump->name().starts_with("jump")) continue;
            table.click("allmenus." + jump->name());
            for (const Node* button : table.node("allmenus.alltools").children()) {
                // A button outside the view can't be clicked yet; another jump has to bring it in.
                if (!button->name().starts_with("button") || !table.game().stage.view.contains(button->to_screen()))
                    continue;
                table.click("allmenus.alltools." + button->name());
                // The same button may show after several jumps, so a set counts its code once.
                picked.insert(table.game().state.editor.currentblock);
                EXPECT_FALSE(button->children().at(0)->paint_bounds().empty()) << button->name();
            }
        }
    }
    EXPECT_EQ(picked.size(), 358u);
}

} // namespace vandrel
