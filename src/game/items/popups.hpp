#pragma once

namespace vandrel {

class Game;

// The events that have a panel of their own. Each word is a label of the clip `TextPop`.
// clang-format off
enum class Notice {
    redkey, greenkey, bluekey, purplecoins, power1, power2, power3, power4, power5,
    redswitch, greenswitch, blueswitch, numberpads, multi2, multi3, multi5,
    noroom, allmonsters, fairystone, lostweapon, noostra,
    balloons, barrels, ghostspell, hammers, leafshield, lightningpower, mushroom1, mushroom2, mushroom3, runningshoes,
    stopwatch
};
// clang-format on
constexpr const char* words(Notice) {
    return "redkey greenkey bluekey purplecoins power1 power2 power3 power4 power5 "
           "redswitch greenswitch blueswitch numberpads multi2 multi3 multi5 "
           "noroom allmonsters fairystone lostweapon noostra "
           "balloons barrels ghostspell hammers leafshield lightningpower mushroom1 mushroom2 mushroom3 runningshoes "
           "stopwatch";
}

// Queues the announcement of a find or an event. The queue outlasts the level.
void popupscanner(Game& game, int item);
void popupscanner(Game& game, Notice notice);

// Plays the error sound and queues the reason.
void refuse(Game& game, Notice reason);

// Once a tick, from the level's or the river's loop: shows one waiting announcement, at most every sixth call.
void popupgrabber(Game& game);

// Shows the panel of `statuschange` above the knight at once.
void createstatuspopup(Game& game);

} // namespace vandrel
