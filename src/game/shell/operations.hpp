#pragma once

namespace vandrel {

class Game;

using Operation = void (*)(Game&);

inline void unwired(Game&) {}

// What a lower folder needs of a higher one. app.cpp fills it in; a higher folder simply includes a lower one.
struct Operations {
    // level

    // play
    Operation gamecycle = unwired;
    Operation addallcontrols = unwired;
    Operation removeallcontrols = unwired;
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

    // objects

    // accounts
    Operation saveuserdata = unwired;

    // worldmap
    Operation mapenterfunction = unwired;
    Operation removeallMAPcontrols = unwired;

    // towns
    // Asks for the villagers, places them and then makes `leveltype` `town_loaded_level`.
    Operation loadalltowndata = unwired;

    // pausemenu
};

} // namespace vandrel
