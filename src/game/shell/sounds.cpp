/*
 * Ties each sound's enum value to a name and a recording in one constant table, where the row
 * number is the enum value itself. A lookup is therefore a plain index through entry(), with no
 * search and nothing to build at start-up. The order is checked while compiling: the enum column
 * is copied into an array, compared with the row numbers, and the same array then serves as the
 * public list of sounds. Music is told from effects by position alone, so the order of the rows
 * matters there too.
 */
#include "game/shell/sounds.hpp"

#include <array>
#include <cstddef>
#include <iterator>

namespace vandrel {

namespace {

// One row of the bank. Both views point at string literals, so they stay valid for the whole run
// and can be handed out without a copy.
struct Entry {
    Sound sound;
    // Spelled like the enumerator, except that register_ drops its underscore here; the enumerator
    // needs it because register is a C++ keyword.
    std::string_view name;
    // Not unique, and not always close to the name: switchhit, keygot and unlocked share
    // "Unlocked", and challengefx has "ChallengeStart". A sound can't be found back from it.
    std::string_view recording;
};

// Row i must hold the sound whose enum value is i, so a new sound goes at the same place here as
// in the enum. Effects come first and music last, from introsong on, which is_music() depends on.
constexpr Entry bank[] = {
    {Sound::coingot, "coingot", "Coin"},
    {Sound::soundf2, "soundf2", "f2"},
    {Sound::soundf3, "soundf3", "f3"},
    {Sound::soundf4, "soundf4", "f4"},
    {Sound::soundf5, "soundf5", "f5"},
    {Sound::switchhit, "switchhit", "Unlocked"},
    {Sound::keygot, "keygot", "Unlocked"},
    {Sound::unlocked, "unlocked", "Unlocked"},
    {Sound::pop, "pop", "Pop"},
    {Sound::register_, "register", "Register"},
    {Sound::openwindow, "openwindow", "OpenWindow"},
    {Sound::errorfx, "errorfx", "ErrorFX"},
    {Sound::exitarea, "exitarea", "ExitArea"},
    {Sound::partyfx, "partyfx", "PartyFX"},
    {Sound::boom, "boom", "Boom"},
    {Sound::lockedup, "lockedup", "LockedUp"},
    {Sound::chargeup, "chargeup", "ChargeUp"},
    {Sound::megapunch, "megapunch", "MegaPunch"},
    {Sound::twirl, "twirl", "Twirl"},
    {Sound::multifx, "multifx", "MultiFX"},
    {Sound::challengeover, "challengeover", "ChallengeOver"},
    {Sound::challengefx, "challengefx", "ChallengeStart"},
    {Sound::spellcast, "spellcast", "SpellCast"},
    {Sound::poisoned, "poisoned", "Poisoned"},
    {Sound::burnt, "burnt", "Burnt"},
    {Sound::fairywaterFX, "fairywaterFX", "FairyWater"},
    {Sound::fireballfx, "fireballfx", "FireBallFX"},
    {Sound::fireballshot, "fireballshot", "FireBallShot"},
    {Sound::fireballtossed, "fireballtossed", "FireBallTossed"},
    {Sound::lightningblast, "lightningblast", "LightningBlast"},
    {Sound::fishcaught, "fishcaught", "CaughtFish"},
    {Sound::ghostcast, "ghostcast", "GhostCast"},
    {Sound::shatter, "shatter", "Shatter"},
    {Sound::gamesavedfx, "gamesavedfx", "GameSavedFX"},
    {Sound::lowhealthfx, "lowhealthfx", "LowHealthFX"},
    {Sound::itemswapped, "itemswapped", "ItemSwapped"},
    {Sound::purplecoingot, "purplecoingot", "PurpleCoinGot"},
    {Sound::warped, "warped", "Warped"},
    {Sound::superitem, "superitem", "SuperItem"},
    {Sound::chargingupfx, "chargingupfx", "ChargingUp"},
    {Sound::missileblast, "missileblast", "MissileBlast"},
    {Sound::laser, "laser", "Laser"},
    {Sound::beamsword1, "beamsword1", "Beam1"},
    {Sound::beamsword2, "beamsword2", "Beam2"},
    {Sound::beamsword3, "beamsword3", "Beam3"},
    {Sound::fairystone, "fairystone", "FairyStone"},
    {Sound::gunshot, "gunshot", "Gunshot"},
    {Sound::throwblade, "throwblade", "ThrowBlade"},
    {Sound::breakpot, "breakpot", "BreakPot"},
    {Sound::slashbushes, "slashbushes", "SlashBushes"},
    {Sound::enemylaunched, "enemylaunched", "EnemyLaunched"},
    {Sound::enemydead, "enemydead", "EnemyDead"},
    {Sound::barrelfx, "barrelfx", "BarrelFX"},
    {Sound::walk1, "walk1", "Walk1"},
    {Sound::walk2, "walk2", "Walk2"},
    {Sound::walk3, "walk3", "Walk3"},
    {Sound::walk4, "walk4", "Walk4"},
    {Sound::pad1sound, "pad1sound", "Pad1"},
    {Sound::pad2sound, "pad2sound", "Pad2"},
    {Sound::pad3sound, "pad3sound", "Pad3"},
    {Sound::pad4sound, "pad4sound", "Pad4"},
    {Sound::pad5sound, "pad5sound", "Pad5"},
    {Sound::padfail, "padfail", "PadFail"},
    {Sound::padhit, "padhit", "PadHit"},
    {Sound::watersplash, "watersplash", "WaterSplash"},
    {Sound::telein, "telein", "TeleIn"},
    {Sound::teleout, "teleout", "TeleOut"},
    {Sound::swish1, "swish1", "Swish1"},
    {Sound::swish2, "swish2", "Swish2"},
    {Sound::swish3, "swish3", "Swish3"},
    {Sound::swish4, "swish4", "Swish4"},
    {Sound::swordfx, "swordfx", "Sword"},
    {Sound::needlesound, "needlesound", "Needle"},
    {Sound::punch, "punch", "Punch"},
    {Sound::rocksbroken, "rocksbroken", "RocksBroken"},
    {Sound::hordecomplete, "hordecomplete", "HordeComplete"},
    {Sound::click, "click", "Click"},
    {Sound::trash, "trash", "Trash"},
    {Sound::splat1, "splat1", "Splat1"},
    {Sound::splat2, "splat2", "Splat2"},
    {Sound::splat3, "splat3", "Splat3"},
    {Sound::splat4, "splat4", "Splat4"},
    {Sound::hit1, "hit1", "Hit1"},
    {Sound::electrofx, "electrofx", "ElectroFX"},
    {Sound::crash, "crash", "Crash"},
    {Sound::itemfanfare, "itemfanfare", "ItemFanfare"},
    {Sound::poweringup, "poweringup", "PoweringUp"},
    {Sound::gothealth, "gothealth", "GotHealth"},
    {Sound::gotostra, "gotostra", "GotOstra"},
    {Sound::arrowshot, "arrowshot", "ArrowShot"},
    {Sound::savedfx, "savedfx", "Saved"},
    {Sound::grudgegood1, "grudgegood1", "Grudge_Good1"},
    {Sound::grudgegood2, "grudgegood2", "Grudge_Good2"},
    {Sound::grudgegood3, "grudgegood3", "Grudge_Good3"},
    {Sound::grudgegood4, "grudgegood4", "Grudge_Good4"},
    {Sound::grudgegood5, "grudgegood5", "Grudge_Good5"},
    {Sound::grudgegood6, "grudgegood6", "Grudge_Good6"},
    {Sound::grudgegood7, "grudgegood7", "Grudge_Good7"},
    {Sound::grudgebad1, "grudgebad1", "Grudge_Bad1"},
    {Sound::grudgebad2, "grudgebad2", "Grudge_Bad2"},
    {Sound::grudgebad3, "grudgebad3", "Grudge_Bad3"},
    {Sound::grudgebad4, "grudgebad4", "Grudge_Bad4"},
    {Sound::grudgebad5, "grudgebad5", "Grudge_Bad5"},
    {Sound::grudgedead, "grudgedead", "Grudge_Dead"},
    {Sound::grudgewoah1, "grudgewoah1", "Grudge_Woah1"},
    {Sound::grudgewoah2, "grudgewoah2", "Grudge_Woah2"},
    {Sound::grudgewoah3, "grudgewoah3", "Grudge_Woah3"},
    {Sound::grudgethud1, "grudgethud1", "Grudge_Thud1"},
    {Sound::grudgethud2, "grudgethud2", "Grudge_Thud2"},
    {Sound::grudgethud3, "grudgethud3", "Grudge_Thud3"},
    {Sound::grudge_cannon, "grudge_cannon", "Grudge_Cannon"},
    {Sound::grudge_portalin1, "grudge_portalin1", "Grudge_PortalIn1"},
    {Sound::grudge_portalin2, "grudge_portalin2", "Grudge_PortalIn2"},
    {Sound::grudge_portalout1, "grudge_portalout1", "Grudge_PortalOut1"},
    {Sound::grudge_portalout2, "grudge_portalout2", "Grudge_PortalOut2"},
    {Sound::grudgesleep1, "grudgesleep1", "Grudge_Sleeping1"},
    {Sound::grudgesleep2, "grudgesleep2", "Grudge_Sleeping2"},
    {Sound::grudgesleep3, "grudgesleep3", "Grudge_Sleeping3"},
    {Sound::johnnygood1, "johnnygood1", "Johnny_Good1"},
    {Sound::johnnygood2, "johnnygood2", "Johnny_Good2"},
    {Sound::johnnygood3, "johnnygood3", "Johnny_Good3"},
    {Sound::johnnygood4, "johnnygood4", "Johnny_Good4"},
    {Sound::johnnygood5, "johnnygood5", "Johnny_Good5"},
    {Sound::johnnybad1, "johnnybad1", "Johnny_Bad1"},
    {Sound::johnnybad2, "johnnybad2", "Johnny_Bad2"},
    {Sound::johnnybad3, "johnnybad3", "Johnny_Bad3"},
    {Sound::johnnybad4, "johnnybad4", "Johnny_Bad4"},
    {Sound::johnnybad5, "johnnybad5", "Johnny_Bad5"},
    {Sound::johnnybad6, "johnnybad6", "Johnny_Bad6"},
    {Sound::johnnybad7, "johnnybad7", "Johnny_Bad7"},
    {Sound::johnnydead, "johnnydead", "Johnny_Dead"},
    {Sound::angusgood1, "angusgood1", "Angus_Good1"},
    {Sound::angusgood2, "angusgood2", "Angus_Good2"},
    {Sound::angusgood3, "angusgood3", "Angus_Good3"},
    {Sound::angusgood4, "angusgood4", "Angus_Good4"},
    {Sound::angusgood5, "angusgood5", "Angus_Good5"},
    {Sound::angusgood6, "angusgood6", "Angus_Good6"},
    {Sound::angusbad1, "angusbad1", "Angus_Bad1"},
    {Sound::angusbad2, "angusbad2", "Angus_Bad2"},
    {Sound::angusbad3, "angusbad3", "Angus_Bad3"},
    {Sound::angusbad4, "angusbad4", "Angus_Bad4"},
    {Sound::angusbad5, "angusbad5", "Angus_Bad5"},
    {Sound::angusbad6, "angusbad6", "Angus_Bad6"},
    {Sound::introsong, "introsong", "IntroSong"},
    {Sound::overworldmusic, "overworldmusic", "Overworld"},
    {Sound::overworldnightmusic, "overworldnightmusic", "OverworldNight"},
};

// The enum column of the bank, in row order. Its length is taken from the bank, so adding a row
// leaves no count to update. Being at namespace scope it lives for the whole run, which lets
// all_sounds() return a view of it.
constexpr auto sounds = [] {
    std::array<Sound, std::size(bank)> all{};
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = bank[i].sound;
    return all;
}();

// Holds only if the rows' values run 0, 1, 2 and so on, with no gap or duplicate. With the first
// two rows swapped, sounds[0] would have the value 1 and the check would fail at i = 0.
constexpr bool bank_follows_the_enum() {
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        if (sounds[i] != static_cast<Sound>(i)) return false;
    }
    // The loop alone would accept a bank that stops early, since the rows left would still match
    // their numbers. Naming the final sound rules that out, and a row added after it has to be
    // named here instead.
    return sounds.back() == Sound::overworldnightmusic;
}
// A row out of place stops the build, which is what lets entry() use the enum value as an index.
static_assert(bank_follows_the_enum());

// Expects a sound that has a row in the bank; the value is used as the index just as it comes. The
// result refers to constant data that outlives every caller.
const Entry& entry(Sound sound) {
    return bank[static_cast<std::size_t>(sound)];
}

} // namespace

// The span owns nothing and covers the constant array, so it may be kept. The sounds come in enum
// order, effects before music.
std::span<const Sound> all_sounds() {
    return sounds;
}

std::string_view sound_name(Sound sound) {
    return entry(sound).name;
}

// Several sounds can give the same answer here, as keygot and unlocked both do, so sound_name() is
// the one to use where sounds must be told apart.
std::string_view sound_class(Sound sound) {
    return entry(sound).recording;
}

// Compares positions in the enum: introsong, overworldmusic and overworldnightmusic give true,
// while angusbad6, just before them, gives false. A new effect therefore belongs before introsong,
// and new music after it.
bool is_music(Sound sound) {
    return sound >= Sound::introsong;
}

} // namespace vandrel
