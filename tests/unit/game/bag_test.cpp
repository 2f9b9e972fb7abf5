/*
 * Checks where a find ends up and what the bag's content leads to: room for more, bonuses from
 * stones, wares for a shop, and food eaten for want of room. The bag tests share a game and its
 * state, in which slots count from 1; they put things into the bag or the equipment, make one call
 * and look at the slots and stats. inventorytest is the way in for most finds and answers whether
 * the thing was stored, had no room or was no item for the bag. The food tests call eatsomething
 * on a bare GameState.
 */
#include "game/items/bag.hpp"

#include "bare_game.hpp"
#include "game/items/finds.hpp"
#include "game/items/food.hpp"
#include "game/items/instant_finds.hpp"
#include "records/wares.hpp"

namespace vandrel {
namespace {

class Bag : public BareGame {
protected:
    // Occupies the slots from 1 on. Without traded ducks 20 are open, so fill(20) leaves the bag
    // full.
    void fill(int slots) {
        for (int slot = 1; slot <= slots; ++slot) state.bag[slot] = {1, 500};
    }
};

TEST_F(Bag, AFindJoinsTheEquipmentFirstAndThenItsOldSlot) {
    state.equip[special_slot] = {50, 3};
    // An amount below zero counts as none: one find makes it 1 instead of being added to it.
    state.equip[food_slot] = {101, -100'000'000};
    state.bag[2] = {50, 7};
    state.bag[30] = {401, 0}; // emptied, and not even open

    // 50 joins the equipped stack, 3 + 1 = 4, and leaves the 7 in the bag alone. 401 goes back to
    // its emptied slot 30, though only 20 are open. The first 2 takes slot 1, the second slot 3,
    // as slot 2 is in use.
    for (const int id : {50, 101, 401, 2, 2}) EXPECT_EQ(inventorytest(game, id), OkToAdd::yes);

    EXPECT_EQ(state.equip[special_slot], (Slot{50, 4}));
    EXPECT_EQ(state.equip[food_slot], (Slot{101, 1}));
    EXPECT_EQ(state.bag[30], (Slot{401, 1}));
    EXPECT_EQ(state.bag[1], (Slot{2, 1}));
    EXPECT_EQ(state.bag[2], (Slot{50, 7}));
    EXPECT_EQ(state.bag[3], (Slot{2, 1})); // weapons never stack
}

TEST_F(Bag, EveryFiveDucksOpenFourSlots) {
    // The open slots are 20 plus 4 for every five ducks, up to 48: 34 ducks make six full fives
    // and 44 slots, while 50 ducks would make 60 but stay at 48.
    for (const auto& [ducks, slots] : {std::pair{0, 20}, {4, 20}, {5, 24}, {34, 44}, {35, 48}, {50, 48}}) {
        state.bag = {};
        state.stats.duckstraded = ducks;
        // Id 2 never stacks, so each success uses up one slot and the count equals the slots that
        // are open.
        int stored = 0;
        while (inventorytest(game, 2, 1000) == OkToAdd::yes) ++stored;
        EXPECT_EQ(stored, slots) << ducks << " ducks";
    }
}

TEST_F(Bag, BundlesAndUsedGearAreUnpacked) {
    struct Case {
        int found, stored, least, most;
    };
    for (const auto& [found, stored, least, most] :
         {Case{260, 50, 5, 5}, Case{262, 50, 25, 25}, Case{265, 55, 25, 25}, Case{266, 52, 50, 50},
          Case{60, 60, 10, 10}, Case{165, 165, 5, 5}, Case{168, 168, 2, 2}, Case{276, 1, 600, 700},
          Case{289, 502, 400, 500}, Case{290, 7, 1000, 1000}, Case{298, 298, 3, 3}}) {
        state.bag = {};
        // The 3 passed as the amount does not decide what is stored: 60 still gives 10. Where
        // least and most differ, as for 276 with 600 to 700, the amount may vary within that
        // range.
        inventorytest(game, found, 3);
        EXPECT_EQ(state.bag[1].id, stored) << found;
        EXPECT_GE(state.bag[1].amount, least) << found;
        EXPECT_LE(state.bag[1].amount, most) << found;
    }
}

TEST_F(Bag, AStackThatIsTakenOffArrivesWholeInASlotOfItsOwn) {
    fill(19);
    state.bag[1] = state.equip[special_slot] = {60, 12};
    EXPECT_EQ(move_to_bag(game, {60, 12}), OkToAdd::yes);
    // Slot 1 already holds the same id, yet the stack is not merged with it but takes the last
    // free slot.
    EXPECT_EQ(state.bag[20], (Slot{60, 12}));
    EXPECT_EQ(move_to_bag(game, {60, 12}), OkToAdd::full);
    // A single find still fits in the full bag, because it joins a stack that is already held.
    EXPECT_EQ(inventorytest(game, 60), OkToAdd::yes);
}

TEST_F(Bag, InstantFindsNeedNoRoom) {
    fill(20);
    // With all slots taken, notitem here means that the find took effect at once; the stats and
    // powers below show the sum of it.
    for (const int id : {346, 347, 359, 360, 363, 364, 369, 900})
        EXPECT_EQ(inventorytest(game, id, 7), OkToAdd::notitem);
    EXPECT_EQ(state.stats.tokens, 20);
    EXPECT_EQ(state.stats.gnit, 300);
    EXPECT_EQ(state.stats.health, 110);
    EXPECT_EQ(state.stats.ostrapoints, 150);
    EXPECT_EQ(state.powers.partytaco, 900);
    EXPECT_EQ(state.powers.partyicon, 369);
}

// The world check and the shop's shelf judge a ware by the rule of records, which must agree with what the bag does.
TEST(Shelf, WhatAShopMaySellIsWhatTheBagHandsOver) {
    for (int id = 0; id <= 1100; ++id) {
        EXPECT_EQ(can_be_sold(id), can_hand_over(id)) << id;
        // What works on the spot works once, so a ware of two of it would be charged for one.
        if (can_be_sold(id) && works_on_the_spot(id)) {
            EXPECT_TRUE(ware_fault(id, 2, 10)) << id;
        }
    }
}

TEST_F(Bag, OnlyFoodStacksCountAsRoom) {
    fill(20);
    state.bag[4] = {401, 1};
    state.bag[5] = {101, 1};
    // Both ids have a stack in the full bag, but only the food's counts as room. The refusal of
    // 401 also sets the note.
    EXPECT_TRUE(okaytoadd(state, 101));
    EXPECT_FALSE(state.exchange.inventorynote);
    EXPECT_FALSE(okaytoadd(state, 401));
    EXPECT_TRUE(state.exchange.inventorynote);

    // A slot with a negative amount counts as free again, and the scan that finds it takes the
    // note back.
    state.bag[9].amount = -3;
    EXPECT_TRUE(inventoryspotscan(state));
    EXPECT_FALSE(state.exchange.inventorynote);
}

TEST_F(Bag, StonesGiveCappedBonuses) {
    state.bag[1] = {415, 8};
    // Slot 48 is counted although it is not open yet.
    state.bag[48] = {415, 4};
    state.bag[2] = {415, -100'000'000}; // thrown away
    state.bag[3] = {406, 11};
    inventoryspotscan(state);
    // 8 + 4 = 12 stones at 0.01 each give 0.12; the negative stack takes nothing away. The 11
    // stones of id 406 stop at 0.1, the value of ten.
    EXPECT_DOUBLE_EQ(state.stats.diamondluck, 0.12);
    EXPECT_DOUBLE_EQ(state.stats.greengemluck, 0.1);
    EXPECT_EQ(state.status.poisontimedrop, 50);
    EXPECT_EQ(gettopscoresitems(state).topdiamonds, 12);
}

TEST_F(Bag, AFairyStoneIsSpentFromASlotThatHoldsOne) {
    // Has the right id but nothing left, so the search must go on to slot 7.
    state.bag[1] = {417, 0};
    state.bag[7] = {417, 2};
    usefairystone(state);
    EXPECT_EQ(state.bag[1].amount, 0);
    EXPECT_EQ(state.bag[7].amount, 1);
    EXPECT_EQ(state.stats.fairystones, 1);
}

TEST_F(Bag, WithNoRoomFoodIsEatenExceptAmongTheAliens) {
    fill(20);
    EXPECT_EQ(pick_up(game, 401), Pickup::left);
    EXPECT_EQ(pick_up(game, 200), Pickup::left);
    EXPECT_EQ(pick_up(game, 111), Pickup::eaten);
    state.level.areaname = "alienship";
    EXPECT_EQ(pick_up(game, 111), Pickup::left);
    // Read after both tries with 111: the count of one burger shows that the second try, aboard
    // the ship, ate nothing.
    EXPECT_EQ(state.stats.health, 135);
    EXPECT_EQ(state.stats.eatburgers, 1);
}

TEST(Food, GainsDependOnTheFoodAndTheArmour) {
    struct Case {
        int food, armor, health, ostra, bac;
    };
    GameState state;
    // Armour 21 cuts the gains of food 110 to a third: 75 and 24 become 25 and 8.
    for (const auto& [food, armor, health, ostra, bac] :
         {Case{110, 20, 75, 24, 100}, Case{110, 21, 25, 8, 100}, Case{112, 21, 90, 15, -200}, Case{115, 21, 75, 0, 900},
          Case{125, 1, 75, 0, 0}, Case{201, 1, 0, 50, 100}, Case{170, 1, 0, 0, 100}}) {
        state.stats.currentarmor = armor;
        // Put back for each row because a meal may add to it or subtract from it: 112 brings it
        // from 100 to -200. The added health and points are set anew by each meal, as 201 expects
        // 0 health after a row with 75.
        state.status.bac = 100;
        eatsomething(state, food);
        EXPECT_EQ(std::tie(state.powers.addedhealth, state.powers.addedostra, state.status.bac),
                  std::tie(health, ostra, bac))
            << food;
    }
}

TEST(Food, CuresEndOnlyTheirOwnAilments) {
    GameState state;
    StatusEffects& status = state.status;
    status.burning = status.poisonednow = true;
    // Ends the poisoning but not the burning, and blinds the eater; food 125 below then ends both
    // the burning and the blindness.
    eatsomething(state, 159);
    EXPECT_TRUE(status.burning);
    EXPECT_FALSE(status.poisonednow);
    EXPECT_EQ(status.frozentimer + status.slowedtimer, 0);
    EXPECT_GT(status.blindtimer, 0);

    eatsomething(state, 125);
    EXPECT_FALSE(status.burning);
    EXPECT_EQ(status.blindtimer, 0);
}

} // namespace
} // namespace vandrel
