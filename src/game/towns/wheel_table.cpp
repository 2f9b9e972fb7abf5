/*
 * Supplies the data of the three prize wheels, each as a complete `WheelStore` built afresh on
 * every call. Only values tell the wheels apart; there is no logic here. In each table the prizes'
 * sectors cover 1 to 15, with none left out and none used twice, and an edit has to keep it so: a
 * sector without an owner would stand for no prize, and a shared one for two. The texts are
 * literals, so their pointers stay valid after the return.
 */
#include "game/towns/wheel_table.hpp"

namespace vandrel {

// The number in `spins` is also written out in `greeting`, `round_bought` and `buy_more`, so a
// change from 5 must reach all four. The owner's numbers run head, hair, shirt, sleeves, hands,
// which gives him head 3 and hair 33. The Book of Puzzles holds sectors 5, 9 and 13, a fifth of
// the wheel, while a Power Block holds just one of the fifteen.
WheelStore wheel_of_magic() {
    return {
        .spinnertype = "wheelofmagic",
        .entry_view = 1,
        .disc = 1,
        .spins = 5,
        .storename = "THE WHEEL OF MAGIC",
        .village = "KINGDOMTOWN",
        .owner = {"Barnaby Brownstone", 3, 33, 2, 20, 16},
        .greeting = "Welcome to the Wheel of Magic! For just 1 Ostra Token, you can spin the wheel five times! You'll "
                    "win something magical every time!",
        .round_starts = "Alright! Let's do this! Take your first spin!",
        .spin_starts = "Here we go!",
        .no_room = "Sorry, you don't have any more room in your inventory. You can't play anymore.",
        .round_bought = "Alright! You now have 5 more Spins!",
        .slowing = "Almost there ...",
        .before_prize = "Huzzah! You got ",
        .after_prize = "! ",
        .spin_again = "Spin again?",
        .buy_more = "Did you want to buy more spins? You can buy 5 more for 1 Ostra Token.",
        .prizes = {{204, "Red Balloons", {1}},
                   {205, "Bottled Lightning", {2, 10}},
                   {213, "The Book of Hammers", {3, 11}},
                   {214, "a Power Block", {4}},
                   {210, "The Book of Puzzles", {5, 9, 13}},
                   {218, "The Book of Leaves", {6, 14}},
                   {212, "The Book of Ghosts", {7, 15}},
                   {211, "The Book of Barrels", {8, 12}}},
    };
}

// Shares panel picture 2 with the wheel of junk, so `disc` is what picks the right wheel there.
// The prize names bring no closing mark, because `after_prize` supplies the exclamation mark.
WheelStore wheel_of_desserts() {
    return {
        .spinnertype = "wheelofdesserts",
        .entry_view = 2,
        .disc = 2,
        .spins = 10,
        .storename = "THE WHEEL OF DESSERTS",
        .village = "THE WANDERING CARNIVAL",
        .owner = {"Angela Pimlot", 10, 39, 7, 11, 8},
        .greeting = "Welcome to the Wheel of Desserts! For just 1 Ostra Token, you can spin the wheel ten times! "
                    "You'll win something tasty every time!",
        .round_starts = "Okie dokey! Go ahead and take your first spin!",
        .spin_starts = "Here we go!",
        .no_room = "Sorry, you don't have any more room in your inventory. You can't play anymore.",
        .round_bought = "Alright! You now have 10 more Spins!",
        .slowing = "And you get ...",
        .before_prize = "Hurray! You got ",
        .after_prize = "! ",
        .spin_again = "Do you want to spin again?",
        .buy_more = "Did you want to buy more Spins? You can buy 10 more for 1 Ostra Token.",
        .prizes = {{120, "a Super Cone", {1}},
                   {116, "a Vanilla Cone", {2, 10}},
                   {118, "a Chocolate Cone", {3, 11}},
                   {159, "Lava Cake", {4}},
                   {117, "a Strawberry Cone", {5, 9, 13}},
                   {158, "Birthday Cake", {6, 14}},
                   {160, "a Soda Float", {7, 15}},
                   {119, "a Fuggiepop", {8, 12}}},
    };
}

// Here the names end in their own punctuation and `after_prize` is a mere space, so a new prize
// needs its full stop in the name. The sectors are also split differently from the other two
// wheels: 8 goes to the Lucky Rock along with 1, which leaves Fire Water with 12 alone.
WheelStore wheel_of_junk() {
    return {
        .spinnertype = "wheelofjunk",
        .entry_view = 2,
        .disc = 3,
        .spins = 10,
        .storename = "THE WHEEL OF JUNK",
        .village = "THE WANDERING CARNIVAL",
        .owner = {"Barty Fickleface", 7, 20, 2, 12, 9},
        .greeting = "Hey. This is the Wheel of Junk. I don't have many cool prizes. Some people think they're cool. 1 "
                    "Ostra Token gets you 10 Spins.",
        .round_starts = "Whatever. Just take your first spin.",
        .spin_starts = "Fun.",
        .no_room = "You don't have any more room in your inventory. You can't play anymore.",
        .round_bought = "Thanks. You now have 10 more Spins.",
        .slowing = "Finally ...",
        .before_prize = "You got ",
        .after_prize = " ",
        .spin_again = "Do you want to spin again?",
        .buy_more = "Did you want to buy more Spins? You can buy 10 more for 1 Ostra Token.",
        .prizes = {{59, "a Lucky Rock.", {1, 8}},
                   {404, "Lucky String.", {2, 10}},
                   {400, "a Lucky Stick.", {3, 11}},
                   {415, "a Diamond? How'd that get in there?", {4}},
                   {144, "a Goldfish.", {5, 9, 13}},
                   {111, "a Hamburger.", {6, 14}},
                   {152, "an Acorn.", {7, 15}},
                   {60, "Fire Water.", {12}}},
    };
}

} // namespace vandrel
