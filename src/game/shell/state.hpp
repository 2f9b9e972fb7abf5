/*
 * Gathers the records of the separate state headers into one object that holds them by value, so
 * they are created and destroyed together. The music, level, clock and editor records each inherit
 * a part that outlasts a return to the title, so putting a fresh GameState in place of the old one
 * would reset those parts too.
 */
#pragma once

#include "game/shell/state/account.hpp"
#include "game/shell/state/action.hpp"
#include "game/shell/state/audio.hpp"
#include "game/shell/state/clock.hpp"
#include "game/shell/state/editor.hpp"
#include "game/shell/state/items.hpp"
#include "game/shell/state/knight.hpp"
#include "game/shell/state/level.hpp"
#include "game/shell/state/map.hpp"
#include "game/shell/state/orders.hpp"
#include "game/shell/state/platform.hpp"
#include "game/shell/state/play.hpp"
#include "game/shell/state/river.hpp"
#include "game/shell/state/town.hpp"
#include "game/shell/state/words.hpp"

namespace vandrel {

// Everything that the game knows, as plain records. A new one holds the defaults.
struct GameState {
    PlatformFlags platform;
    KeyState keys;
    MusicState music;
    KnightVoices voices;

    LevelRecord level;
    // Filled explicitly because an empty cell has the code 1, not 0.
    LevelGrid grid = LevelGrid::filled(empty_tile);
    AreaRecord area;

    BagSlots bag;
    HouseStorage storage;
    EquipSlots equip;
    ProjectilePool shots;
    TrashFlags trash;
    TownRecord town;
    StoreRecord store;
    DropTables drops;
    MapSpots spots;
    Collectibles finds;
    ItemExchange exchange;

    PlayState play;
    PlayerAction action;
    PlayerStats stats;
    PowerTimers powers;
    StatusEffects status;
    DailyOrders orders;
    WorldClock clock;
    EditorState editor;
    MapState map;
    ScoreLists scores;
    AccountSession account;
    RiverRide river;
};

} // namespace vandrel
