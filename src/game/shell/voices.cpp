/*
 * Plays voice lines picked at random from lists, most of them chosen by the armour worn. The happy
 * and hurt lines go through take_turn, which heeds the voice option and a counter for each kind.
 * The cries, grunts and portal lines go through grudge_only, which heeds the option but has no
 * counter. Both refresh the shared currentplayer before they read it.
 */
#include "game/shell/voices.hpp"

#include "game/shell/game.hpp"

#include <initializer_list>

namespace vandrel {

namespace {

using S = Sound;
using Sounds = std::initializer_list<Sound>;

constexpr int johnny_armor = 20;
constexpr int angus_armor = 21;
// In ticks: 30 a second for four seconds, so 120.
constexpr int line_pause = 30 * 4;

void play_one_of(Game& game, Sounds sounds) {
    game.play(game.random.pick(sounds));
}

// Whether a line may be spoken now. If so, its counter holds back the next of its kind.
bool take_turn(Game& game, int& counter) {
    // With voices off the counter stays as it was, so a silent find or hit uses up no turn.
    if (!game.state.platform.voiceonoff) return false;
    playerscan(game);
    // The counter must have fallen below 0; at 0 the line is still held back.
    if (counter >= 0) return false;
    counter = line_pause;
    return true;
}

// Plays one of the lines that the other two knights have no match for.
void grudge_only(Game& game, Sounds lines) {
    playerscan(game);
    if (game.state.platform.voiceonoff && game.state.voices.currentplayer == Voice::grudge) play_one_of(game, lines);
}

} // namespace

// Armour 20 gives Johnny and 21 Angus; any other number, 0 included, falls to Grudge.
void playerscan(Game& game) {
    const int armor = game.state.stats.currentarmor;
    game.state.voices.currentplayer = armor == johnny_armor  ? Voice::johnny
                                      : armor == angus_armor ? Voice::angus
                                                             : Voice::grudge;
}

void grudgegood(Game& game) {
    if (!take_turn(game, game.state.voices.grudgegoodsound)) return;

    switch (game.state.voices.currentplayer) {
    case Voice::grudge: return grudgegoodsolo(game);
    case Voice::johnny: // his first line comes twice as often
        return play_one_of(
            game, {S::johnnygood1, S::johnnygood2, S::johnnygood3, S::johnnygood4, S::johnnygood5, S::johnnygood1});
    case Voice::angus:
        return play_one_of(game,
                           {S::angusgood1, S::angusgood2, S::angusgood3, S::angusgood4, S::angusgood5, S::angusgood6});
    }
}

// This counter is separate from the happy line's, so a hurt line can follow a happy one at once.
void grudgebad(Game& game) {
    if (!take_turn(game, game.state.voices.grudgebadsound)) return;

    switch (game.state.voices.currentplayer) {
    case Voice::grudge:
        return play_one_of(game, {S::grudgebad1, S::grudgebad2, S::grudgebad3, S::grudgebad4, S::grudgebad5});
    case Voice::johnny:
        return play_one_of(game, {S::johnnybad1, S::johnnybad2, S::johnnybad3, S::johnnybad4, S::johnnybad5,
                                  S::johnnybad6, S::johnnybad7});
    case Voice::angus:
        return play_one_of(game, {S::angusbad1, S::angusbad2, S::angusbad3, S::angusbad4, S::angusbad5, S::angusbad6});
    }
}

// Skips both the scan and the counter: a direct call speaks in Grudge's voice whatever the armour,
// and does not delay the next happy line.
void grudgegoodsolo(Game& game) {
    play_one_of(game, {S::grudgegood1, S::grudgegood2, S::grudgegood3, S::grudgegood4, S::grudgegood5, S::grudgegood6,
                       S::grudgegood7});
}

void grudgeflysounds(Game& game) {
    grudge_only(game, {S::grudgewoah1, S::grudgewoah2, S::grudgewoah3});
}

void grudgethudsounds(Game& game) {
    // The thud is no voice line: it sounds for all three knights, and with voices off too.
    game.play(S::hit1);
    grudge_only(game, {S::grudgethud1, S::grudgethud2, S::grudgethud3});
}

void vandrelportalin(Game& game) {
    grudge_only(game, {S::grudge_portalin1, S::grudge_portalin2});
}

void vandrelportalout(Game& game) {
    grudge_only(game, {S::grudge_portalout1, S::grudge_portalout2});
}

void vandrelsleeping(Game& game) {
    playerscan(game);
    // Tested here and not through grudge_only, which would silence the snore when voices are off.
    if (game.state.voices.currentplayer != Voice::grudge) return;
    play_one_of(game, {S::grudgesleep1, S::grudgesleep2, S::grudgesleep3});
}

void beamswords(Game& game) {
    play_one_of(game, {S::beamsword1, S::beamsword2, S::beamsword3});
}

} // namespace vandrel
