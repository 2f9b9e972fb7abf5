#pragma once

namespace vandrel {

class Game;

using Operation = void (*)(Game&);

// A game that is put together from some of its folders, as unit tests do, does without the rest.
inline void unwired(Game&) {}

// What a lower folder needs of a higher one. app.cpp fills it in; a higher folder simply includes a lower one.
struct Operations {
    // play
    Operation gamecycle = unwired;
    Operation addallcontrols = unwired;
    Operation loadnewlevel = unwired;
    Operation weaponandarmorscan = unwired;
    Operation statsup = unwired;
    Operation useballoons = unwired;
    Operation uselightning = unwired;
    Operation usepowermushroom = unwired;
    Operation useluckmushroom = unwired;
    Operation useostramushroom = unwired;
    Operation userunningshoes = unwired;
    Operation useleafshield = unwired;

    // accounts
    Operation saveuserdata = unwired;

    // worldmap
    Operation mapenterfunction = unwired;
    Operation removeallMAPcontrols = unwired;

    // towns
    // Asks for the villagers, places them and then makes `leveltype` `town_loaded_level`.
    Operation loadalltowndata = unwired;
};

} // namespace vandrel
