#pragma once

#include "game/shell/game.hpp"

#include <set>

namespace vandrel {

// What the pause menu lets the player do with a stack: eat, equip, take off, swap and throw away.
class ItemActions {
public:
    ItemActions(Game& game, Node& menu) : game_(game), state_(game.state), menu_(menu) {}

    // Clicks on a slot of the bag, of the equipment, and on the amulet.
    void useitem(int slot);
    void removeitem(int slot);
    void openspecial1();

    // Redraws the equipment row and the bag page on show, and lets its changed slots sparkle.
    void updateall();

private:
    Node& showpopup(std::string_view label, Slot stack);
    void closepopup();

    void eatnow(int slot);
    void equip(int slot, int equipment);
    void swapit(int slot);
    void finish_swap(int slot);
    void trashit(Slot& stack);
    void removeit(int equipment);
    void equipspecial1();
    void take_amulet_off();
    void sparkle(int equipment);

    Game& game_;
    GameState& state_;
    Node& menu_;
    // The first slot of a swap that waits for its second.
    std::optional<int> swapping_;
    // Bag slots that sparkle when their page is next drawn.
    std::set<int> changed_;
};

} // namespace vandrel
