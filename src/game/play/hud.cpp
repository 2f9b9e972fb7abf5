/*
 * Writes the game state into the nodes of the display: bars, equipment, tallies, running powers
 * and texts. showstats is the main refresh, and it corrects the state before it draws: health and
 * power are capped and spent slots cleared first, so the nodes show the corrected values. The
 * power strip and the boss meter have their own calls and are not refreshed by it. Bars and wear
 * meters get their picture from show_share, which turns a part of a whole into a picture number.
 */
#include "game/play/hud.hpp"

#include "game/items/item_table.hpp"
#include "game/items/notices.hpp"
#include "game/play/gear.hpp"
#include "game/play/scroll.hpp"
#include "records/number.hpp"

#include <algorithm>

namespace vandrel {
namespace {

constexpr int bar_steps = 42;

void show_share(Node& meter, int part, int whole, int steps) {
    // Pictures count from 1, so an empty bar is picture 1 and an overfull one stays at the last:
    // 100 of 200 in 42 steps is picture 21. The 1.0 keeps the division from being done in
    // integers, and a whole of 0 is divided as 1.
    meter.show(std::clamp(round_to_int(1.0 * part / std::max(whole, 1) * steps), 1, steps));
}

// Weapons, armour and the torch show their wear, super items nothing, and the rest a count.
void show_item(Node& spot, const Slot& slot, bool wears) {
    const bool counted = !slot.empty() && !wears && !is_super_item(slot.id);
    if (slot.empty()) spot.show("blank");
    else spot.show(slot.id);
    spot["counter"].set_text(counted ? std::to_string(slot.amount) : "");

    Node* meter = spot.find("meter");
    // A spot without a meter is complete once its picture and counter are set.
    if (!meter) return;
    meter->alpha = wears && !slot.empty() ? 1 : 0;
    show_share(*meter, slot.amount, full_wear, 14);
}

void drop_spent_gear(Game& game) {
    GameState& state = game.state;
    for (Slot& slot : state.equip) {
        // Clearing the id keeps later tests by id, such as the one for the torch, from matching an
        // item that is used up.
        if (slot.empty()) slot.id = 0;
    }
    const Slot& worn = state.equip[armor_slot];
    // Item 502 is armour 4. With nothing worn, the exchange yields the old armour, so the scan
    // runs only on the refresh in which the armour goes, not on each one after it.
    if (!worn.empty()) state.stats.currentarmor = worn.id - armour_id_offset;
    else if (std::exchange(state.stats.currentarmor, armour::none) != armour::none) weaponandarmorscan(game);
}

// Draws the slots in the pause panel, and the special and food slots a second time on their own
// buttons. A torch appears in the panel but gets no special button.
void show_equipment(Game& game) {
    const EquipSlots& equip = game.state.equip;
    const bool torch = equip[special_slot].id == item::torch;
    const Node& panel = game["pausebutton"];
    show_item(panel["equip1"], equip[weapon_slot], true);
    show_item(panel["equip2"], equip[armor_slot], true);
    show_item(panel["equip3"], equip[special_slot], torch);
    show_item(panel["equip4"], equip[food_slot], false);

    game["specialbutton"].visible = !equip[special_slot].empty() && !torch;
    show_item(game["specialbutton.theicon"], equip[special_slot], torch);
    game["foodbutton"].visible = !equip[food_slot].empty();
    show_item(game["foodbutton.theicon"], equip[food_slot], false);
}

void show_weapon_meter(const GameState& state, Node& meter) {
    const bool powered_up = state.powers.powerupweapon != PowerUpWeapon::none;
    const Slot& weapon = state.equip[weapon_slot];
    // A weapon power-up takes precedence over the slot, so the meter is blank only when there is
    // neither.
    if (!powered_up && weapon.empty()) {
        meter.show("blank")["icon"].show("blank");
        return;
    }
    // The timer is measured against 1800, so 900 left shows picture 50 of 100.
    if (powered_up) show_share(meter, state.powers.powerupweapontimer, 30 * 60, 100);
    else show_share(meter, weapon.amount, full_wear, 100);
    meter["icon"].show(state.stats.weaponnumber);
    meter["backs"].show(powered_up ? 2 : 1);
}

void show_tally(const DailyOrders& orders, Node& tallies) {
    // Orders that are not open count as no kind at all, which leads to the third picture below.
    const ChalType open = orders.todaysorderscomplete == OrderProgress::open ? orders.chaltype : ChalType::none;
    const auto stars = std::count(orders.starman.begin(), orders.starman.end(), true);
    // Picture 1 stands for none, so 4 camps show picture 5.
    if (open == ChalType::hordes) tallies.show(1)["tally"].show(orders.monstercampskilled + 1);
    else if (open == ChalType::stars) tallies.show(2)["tally"].show(static_cast<int>(stars) + 1);
    else tallies.show(3);
}

} // namespace

void showstats(Game& game) {
    GameState& state = game.state;
    state.stats.health = std::min(state.stats.health, state.stats.maxhealth);
    state.stats.ostrapoints = std::min(state.stats.ostrapoints, state.stats.maxostrapoints);
    drop_spent_gear(game);
    dress_knight(game);

    const bool scoring = state.orders.challengemodestarting == ChallengeStart::going;
    Node& panel = game["topleft"].show(scoring ? 3 : 1);
    show_vitals(state.stats, panel);
    // Must follow show_vitals, which has just written the money into the same text.
    if (scoring) panel["allgnit"].set_text(state.orders.challengescore);

    show_equipment(game);
    if (!state.map.onmap) show_weapon_meter(state, game["attackbutton.weaponmeter"]);
    show_tally(state.orders, game["pausebutton.tallies"]);
    game["pausebutton.helptext"].set_text(state.clock.thetime + " | PAUSE");
}

void show_vitals(const PlayerStats& stats, Node& panel) {
    show_share(panel["healthbar"], stats.health, stats.maxhealth, bar_steps);
    show_share(panel["ostrabar"], stats.ostrapoints, stats.maxostrapoints, bar_steps);
    panel["allgnit"].set_text(stats.gnit);
}

void show_power_strip(Game& game) {
    const GameState& state = game.state;
    const PowerTimers& powers = state.powers;
    const std::pair<const char*, bool> icons[] = {
        {"mushroom1", powers.mushroompower}, {"mushroom2", powers.mushroomluck},
        {"mushroom3", powers.mushroomostra}, {"lightning", powers.lightningpower},
        {"shoes", powers.runningpower},      {"hammers", powers.hammerpower},
        {"partytime", powers.partytime > 0}, {"multitime", powers.challengemulti != 1},
    };

    Node& strip = game["pausebutton.powerupchain"];
    double width = 0;
    for (const auto& [name, running] : icons) {
        Node& icon = strip[name];
        // An idle power shrinks to no width and so leaves no gap; the next icon starts where the
        // running total ends.
        icon.set_width(running ? 30 : 0);
        icon.x = width;
        width += icon.width();
    }
    // Keeps the strip's right edge at 320: two icons of 30 put its left edge at 260.
    strip.x = 320 - width;
    strip["partytime"].show(powers.partyicon);
    // A multiplier of 5 is cut to 4 and so gives 393, right after 391 for 2 and 392 for 3.
    strip["multitime"].show(389 + std::min(powers.challengemulti, 4)); // items 391 to 393 are x2, x3 and x5

    const int coins = state.play.purplecoinsfound;
    // Nine coins show picture 10; a higher count falls back to picture 1, the same as none.
    game["pausebutton.purplecoins"].show(coins <= 9 ? coins + 1 : 1);
    game["pausebutton.fulltext"].set_text(state.exchange.inventorynote ? "INVENTORY FULL!" : "");
    // With an icon running the column starts lower, to clear the strip. This comes after the texts
    // are set, since stacking reads the height of each row.
    stack_status_column(game, width > 5 ? -72.25 : -170);
}

void stack_status_column(Game& game, double top) {
    Node& button = game["pausebutton"];
    for (const char* name : {"purplecoins", "tallies", "helptext", "fulltext"}) {
        Node& row = button[name];
        row.y = top;
        // Each row begins where the one before it ends, so the order of the names is the order on
        // screen.
        top += row.height();
    }
    button["pausetab"].y = button["helptext"].y; // the word PAUSE keeps its tab wherever the column puts it
}

void show_boss_meter(Game& game) {
    const PlayState& play = game.state.play;
    Node& meter = game["topleft.bossmeter"];
    meter.visible = play.bosshealth > 0;
    // A hidden meter keeps its last bar and name, which are set again when it next shows.
    if (!meter.visible) return;
    show_share(meter, play.bosshealth, play.bossmaxhealth, bar_steps);
    meter["nametext"].set_text(play.bossname);
}

void statsup(Game& game) {
    const Node* knight = find_knight(game);
    if (!knight) return;
    if (Node* spark = knight->find("knight.spark")) spark->play(2);
    add_rising_gains(game, *knight);
}

} // namespace vandrel
