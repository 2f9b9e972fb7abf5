/*
 * Runs the house screen as a scene of labels, each with a function that sets up its buttons. From
 * the room a click leads to the previews of all pages, and from there to one enlarged page whose
 * stacks move between bag and chest. `housepickedslot` carries the chosen page from the preview
 * click to `show_open_page`, `move_stack` and `redraw`. The moves themselves are done by the
 * storage functions, and the pages are redrawn afterwards.
 */
#include "game/house/house_scene.hpp"

#include "game/house/storage.hpp"
#include "game/items/item_spot.hpp"
#include "game/shell/overlay.hpp"

namespace vandrel {
namespace {

// `housepickedslot` counts the bag's pages first, and then the chest's.
constexpr int bag_pages = 4;
constexpr int chest_pages = 3;

void leavehouse(Game& game) {
    // Set before the save, so that the state handed to `saveuserdata` already names the house as
    // the way in.
    game.state.level.entrypoint = EntryPoint::house;
    game.play(Sound::click);
    game.ops.saveuserdata(game);
    close_overlay(game);
}

void napfunc(Game& game) {
    GameState& state = game.state;
    state.music.currentmusic = "off";
    // Stays set after the overlay closes; `come_in` clears it on the next visit.
    state.editor.housenap = true;
    state.status.bac = 0;
    state.stats.stamina = full_stamina;
    game.play(Sound::click);
    close_overlay(game);
}

// Numbers 1 to 4 are bag pages; 5 to 7 become chest pages 1 to 3.
void show_page(Node& page, const GameState& state, int number) {
    Node& grid = page.show(number)["itemslot"];
    if (number <= bag_pages) show_bag_page(grid, state, number);
    else show_chest_page(grid.show("chest"), state, number - bag_pages);
}

} // namespace

HouseScene::HouseScene(Game& game)
    : Scene(game, "HouseScreen",
            {
                {1, "", [this] { come_in(); }},
                {2, "room", [this] { show_room(); }},
                {3, "storeitems", [this] { show_previews(); }},
                {4, "storeitemslot", [this] { show_open_page(); }},
            }) {}

void HouseScene::come_in() {
    open_overlay(game, Opening::side_scene);
    game.state.editor.housenap = false;
    const int weapon = game.state.stats.weaponnumber;
    // Weapon 0 means none, so the picture is hidden.
    game["weapon"].show(weapon).visible = weapon != 0;
    show("room");
}

void HouseScene::show_room() {
    game["exitbutton"].on_click([this] { leavehouse(game); });
    game["takeanap"].on_click([this] { napfunc(game); });
    go_on_click("storeitems", "storeitems");
}

void HouseScene::show_previews() {
    // No page is chosen while the previews are up.
    game.state.editor.housepickedslot = 0;
    go_on_click("menubutton", "room");
    for (int page = 1; page <= bag_pages + chest_pages; ++page) {
        const std::string picker =
            page <= bag_pages ? "equipped" + std::to_string(page) : "stored" + std::to_string(page - bag_pages);
        // `page` is captured by value, since the loop variable is gone by the time of the click.
        game[picker].on_click([this, page] {
            game.state.editor.housepickedslot = page;
            game.play(Sound::click);
            show("storeitemslot");
        });
    }
    redraw();
}

void HouseScene::show_open_page() {
    go_on_click("closebutton", "storeitems");
    redraw();
    for (int place = 1; place <= spots_a_page; ++place) {
        spot_of(game["hoverslot.itemslot"], place).on_click([this, place] { move_stack(place); });
    }
}

void HouseScene::move_stack(int place) {
    GameState& state = game.state;
    const bool from_bag = state.editor.housepickedslot <= bag_pages;
    // Slots count from 1 across pages. With page 6 and place 3 the stack is in the chest, at (6 -
    // 1 - 4) * `spots_a_page` + 3, the third place of its second page.
    const int slot = (state.editor.housepickedslot - 1 - (from_bag ? 0 : bag_pages)) * spots_a_page + place;
    Slot& stack = from_bag ? state.bag[slot] : state.storage[slot];
    if (stack.empty()) return;
    if (from_bag ? housesaddtostorage(state, stack) : housesaddtoinventory(state, stack)) game.play(Sound::itemswapped);
    redraw();
}

void HouseScene::redraw() {
    const GameState& state = game.state;
    for (int page = 1; page <= bag_pages; ++page) show_page(game["slot" + std::to_string(page)], state, page);
    for (int page = 1; page <= chest_pages; ++page) {
        show_page(game["storage.storageslots.slot" + std::to_string(page)], state, bag_pages + page);
    }
    // Asked for under this label alone, because `housepickedslot` is 0 on the previews.
    if (at("storeitemslot")) show_page(game["hoverslot"], state, state.editor.housepickedslot);
}

// The handler keeps `label` as a view, so its text must outlive the button; the callers pass
// literals.
void HouseScene::go_on_click(std::string_view button, std::string_view label) {
    game[button].on_click([this, label] {
        game.play(Sound::click);
        show(label);
    });
}

} // namespace vandrel
