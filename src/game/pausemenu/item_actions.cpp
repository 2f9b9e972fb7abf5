/*
 * Carries out what a click on a stack in the pause menu asks for. A click opens a popup whose
 * buttons are wired to the chosen slot, and the button's handler changes the bag or the equipment
 * in the game state. Handlers that succeed end in closepopup, which redraws through updateall; a
 * refused one plays the error sound and leaves the popup open. A swap spans two clicks, with its
 * first slot kept in between.
 */
#include "game/pausemenu/item_actions.hpp"

#include "game/items/bag.hpp"
#include "game/items/food.hpp"
#include "game/items/item_spot.hpp"
#include "game/items/item_table.hpp"
#include "game/pausemenu/menu_pages.hpp"
#include "game/pausemenu/pause_menu.hpp"
#include "game/play/gear.hpp"

namespace vandrel {
namespace {

constexpr int amulet_uses = 10'000'000;

// The equipment slot that takes an item; none for a material.
std::optional<int> equipment_for(int id) {
    // Tested ahead of the ranges, so the torch's slot does not depend on which of them its id
    // falls in.
    if (id == item::torch) return special_slot;
    // The order of the tests matters: 450 is a material because the armour test from 500 up has
    // already failed, and ids that no range claims, such as 120 or 300, end as food.
    if (id < 50 || between(id, 275, 299)) return weapon_slot;
    if (id >= 500) return armor_slot;
    if (id >= 400) return std::nullopt;
    return between(id, 50, 98) || between(id, 202, 274) ? special_slot : food_slot;
}

Amount amount_of(int id) {
    return id >= item::amulet ? Amount::none : wears_out(id) ? Amount::wear : Amount::count;
}

// The knight in the level changes only as play resumes; this one tries things on at once.
void dress_portrait(const GameState& state, Node& portrait) {
    const Slot& weapon = state.equip[weapon_slot];
    const Slot& suit = state.equip[armor_slot];
    portrait.set_look("weapon", weapon.empty() ? 0 : weapon.id)
        .set_look("armour", suit.empty() ? armour::none : suit.id - armour_id_offset);
}

} // namespace

void ItemActions::updateall() {
    Node& pages = menu_["submenus"];
    const int page = pages.picture();
    for (int slot = 1; slot <= state_.equip.size(); ++slot) {
        show_spot(pages["equip" + std::to_string(slot)], state_.equip[slot], amount_of(state_.equip[slot].id));
    }
    dress_portrait(state_, menu_["topleft.portrait"]);
    // Later pages have no bag spots. Changed slots stay in the set until their own page is drawn.
    if (page > page::last_bag) return;

    // Clamps the whole bag, not just this page, so no amount below 0 is drawn.
    for (Slot& slot : state_.bag) slot.amount = std::max(slot.amount, 0);
    show_bag_page(pages, state_, page);
    for (int place = 1; place <= spots_a_page; ++place) {
        // Erasing tells whether the slot was waiting and also forgets it, so one change sparkles
        // once. Place 1 of page 2 is slot spots_a_page + 1.
        if (changed_.erase((page - 1) * spots_a_page + place) > 0) spot_of(pages, place)["spark"].play(2);
    }
}

// Fills in what the popups share and returns the popup, so that the caller can wire its own
// buttons.
Node& ItemActions::showpopup(std::string_view label, Slot stack) {
    game_.play(Sound::click);
    Node& popup = menu_["popups"].show(label);
    show_spot(popup["theicon"], stack, amount_of(stack.id));
    popup["name"].set_text(std::string(item_info(stack.id).name));
    popup["description"].set_text(std::string(item_info(stack.id).description));
    popup["cancelbutton"].on_click([this] {
        game_.play(Sound::click);
        closepopup();
    });
    return popup;
}

void ItemActions::closepopup() {
    menu_["popups"].show("blank");
    updateall();
}

void ItemActions::useitem(int slot) {
    // Comes before the test for an empty slot, so a stack can also be swapped into an empty place.
    if (swapping_) return finish_swap(slot);
    if (state_.bag[slot].empty()) return;

    const std::optional<int> equipment = equipment_for(state_.bag[slot].id);
    Node& popup = showpopup("item", state_.bag[slot]);
    popup["eatbutton"].on_click([this, slot] { eatnow(slot); }).visible = equipment == food_slot;
    // The handler dereferences the optional, so the button shows only when there is a slot. Food
    // has one too, and offers both eating and equipping.
    popup["equipbutton"].on_click([this, slot, equipment] { equip(slot, *equipment); }).visible = equipment.has_value();
    popup["swapbutton"].on_click([this, slot] { swapit(slot); });
    popup["trashbutton"].on_click([this, slot] { trashit(state_.bag[slot]); });
}

void ItemActions::removeitem(int slot) {
    if (state_.equip[slot].empty()) return;
    Node& popup = showpopup("unequip", state_.equip[slot]);
    popup["removebutton"].on_click([this, slot] { removeit(slot); });
    popup["trashbutton"].on_click([this, slot] { trashit(state_.equip[slot]); });
}

void ItemActions::openspecial1() {
    // The amulet lies in no bag slot, so the popup gets a stack made up for it.
    Node& popup = showpopup("amulet", {item::amulet, 1});
    popup["equipbutton"].on_click([this] { equipspecial1(); });
    popup["removebutton"].on_click([this] {
        if (state_.equip[special_slot].id == item::amulet) take_amulet_off();
        else closepopup();
    });
}

void ItemActions::eatnow(int slot) {
    if (!may_eat(state_)) return void(game_.play(Sound::errorfx));
    game_.play(Sound::gothealth);
    state_.powers.addedhealth = state_.powers.addedostra = 0;
    eat(state_, state_.bag[slot].id);
    updatestats(state_, menu_["topleft"]);
    menu_["statspark"].play(2);
    // One click eats one piece. The id is read before this, and the slot keeps it even when the
    // amount reaches 0.
    --state_.bag[slot].amount;
    changed_.insert(slot);
    closepopup();
}

// What was equipped takes the place in the bag, and joins no stack. The amulet stays owned, and needs no place.
void ItemActions::equip(int slot, int equipment) {
    game_.play(equipment == weapon_slot ? Sound::swordfx : Sound::gothealth);
    // Emptied before the swap, or the amulet would land in the bag slot.
    if (equipment == special_slot && state_.equip[equipment].id >= item::amulet) state_.equip[equipment] = {};
    std::swap(state_.equip[equipment], state_.bag[slot]);
    changed_.insert(slot);
    closepopup();
    sparkle(equipment);
}

// Moves nothing yet: it notes the first slot, and the next click on a bag slot reaches finish_swap
// through useitem.
void ItemActions::swapit(int slot) {
    game_.play(Sound::click);
    swapping_ = slot;
    Node& window = menu_["swapwindow"];
    window.visible = true;
    show_spot(window["theicon"], state_.bag[slot], amount_of(state_.bag[slot].id));
    closepopup();
}

void ItemActions::finish_swap(int slot) {
    // Clears the waiting swap as it reads it, so the next click opens a popup again. Picking the
    // same slot twice just ends the swap.
    const int first = *std::exchange(swapping_, std::nullopt);
    std::swap(state_.bag[first], state_.bag[slot]);
    changed_.insert({first, slot});
    updateall();
    game_.play(Sound::itemswapped);
    menu_["swapwindow"].visible = false;
}

void ItemActions::trashit(Slot& stack) {
    // Compares addresses, since the stack may belong to the bag or the equipment. A worn amulet is
    // taken off, not thrown away.
    if (&stack == &state_.equip[special_slot] && stack.id == item::amulet) return take_amulet_off();
    game_.play(Sound::trash);
    stack.amount = 0; // a bag slot keeps its id, so the next find of that item goes back there
    closepopup();
}

void ItemActions::removeit(int equipment) {
    Slot& stack = state_.equip[equipment];
    if (equipment == special_slot && stack.id == item::amulet) return take_amulet_off();
    // Without room in the bag the item stays equipped; the slot is cleared only after the move
    // succeeded.
    if (move_to_bag(game_, stack) != OkToAdd::yes) return void(game_.play(Sound::errorfx));
    game_.play(Sound::itemswapped);
    stack = {};
    closepopup();
}

void ItemActions::equipspecial1() {
    Slot& special = state_.equip[special_slot];
    // Another special item must first fit into the bag, or nothing changes. An amulet already worn
    // is simply set again with full uses.
    const bool in_the_way = !special.empty() && special.id != item::amulet;
    if (in_the_way && move_to_bag(game_, special) != OkToAdd::yes) return void(game_.play(Sound::errorfx));
    game_.play(Sound::gothealth);
    special = {item::amulet, amulet_uses};
    closepopup();
    sparkle(special_slot);
}

// Emptying the slot loses nothing: whether the amulet can be put on again hangs on
// equip.special[1], which this leaves alone.
void ItemActions::take_amulet_off() {
    game_.play(Sound::itemswapped);
    state_.equip[special_slot] = {};
    closepopup();
}

void ItemActions::sparkle(int equipment) {
    menu_["submenus.equip" + std::to_string(equipment) + ".spark"].play(2);
}

} // namespace vandrel
