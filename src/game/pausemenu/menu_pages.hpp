#pragma once

#include "game/pausemenu/item_actions.hpp"

namespace vandrel {

namespace page {
inline constexpr int first_bag = 1;
inline constexpr int last_bag = 4;
inline constexpr int amulets = 5;
inline constexpr int map = 6;
inline constexpr int orders = 7;
inline constexpr int checklist = 8;
inline constexpr int options = 9;
} // namespace page

// The pause menu's page clip, whose picture is the page.
class MenuPages : public GameActor {
public:
    MenuPages(Node& node, Game& game, Node& menu);

    void entered(int page) override;

private:
    void show_bag(int page);
    void show_map();
    void show_orders();
    void show_checklist();
    void show_options();
    void musiconoff();

    Node& menu_;
    ItemActions actions_;
};

// Shows the help page with this label until it is pressed.
void open_help(Game& game, Node& menu, std::string_view label);

} // namespace vandrel
