/*
 * Gives a field table the members of a GameState, each under a plain text name. list_fields hands
 * the records one by one to list_records, which calls the overload of list that fits each record's
 * type, then adds the grid, the bag and the storage itself. An overload uses FIELDS for members
 * that go by their own names, add for a single field with a chosen name or format, and add_family
 * for numbered ones, whose names hold a # for the number. The names do not say which record they
 * come from, so all records share one set of names. The model is only read.
 */
#include "field_list.hpp"

#include "field_table.hpp"

// Adds members under their own names. A new field of the state goes into its record's list below.
#define FIELDS(...) table.add_named(#__VA_ARGS__, {__VA_ARGS__})

namespace vandrel {

namespace {

using namespace field_text;

// FIELDS uses the name table without taking it as an argument, so the first parameter of an
// overload that uses the macro has to be called that.
void list(FieldTable& table, const PlatformFlags& platform) {
    // The macro passes the source text of its arguments as one string, next to a braced list of
    // their values, so names and values go together by position. Line breaks in the list are
    // harmless: turning arguments into text makes each run of white space between them a single
    // space.
    FIELDS(platform.joystick, platform.oncomputer, platform.onwebsite, platform.android, platform.sornot, platform.w,
           platform.h, platform.androidbuttons, platform.buttonadjust, platform.currentgameversion,
           platform.newestgameversion, platform.musiconoff, platform.voiceonoff, platform.graphiclevel,
           platform.adsturnedoff);
}

void list(FieldTable& table, const KeyState& keys) {
    // Names come from the source text with their case kept, as in Fkey or upArrow. Renaming a
    // member here therefore also renames its entry in the table, and the compiler will not warn
    // whoever looks it up by the old name.
    FIELDS(keys.upArrow, keys.downArrow, keys.leftArrow, keys.rightArrow, keys.spaceBar, keys.Fkey, keys.Dkey,
           keys.Rkey, keys.Shiftkey, keys.bulkkeydown);
}

void list(FieldTable& table, const MusicState& music) {
    FIELDS(music.newsong, music.startingmenu);
    // Added by hand since FIELDS passes bare values and has no place for a format such as
    // TextOrZero.
    table.add("currentmusic", {music.currentmusic, TextOrZero{}});
}

void list(FieldTable& table, const KnightVoices& voices) {
    FIELDS(voices.currentplayer, voices.grudgegoodsound, voices.grudgebadsound);
}

void list(FieldTable& table, const LevelRecord& level) {
    FIELDS(level.levelstyle, level.levelground, level.levelwidth, level.levelheight, level.levelcodenumber,
           level.levelshade, level.leveloutdoors, level.levelprize, level.levelextra1, level.levelextra2,
           level.leveltype, level.levelexitarea, level.levelexitareax, level.levelexitareay, level.levelmusic,
           level.levelextra1area, level.levelextra2area, level.challengemusic, level.watertype, level.shadecolor,
           level.shadetime, level.shadefore, level.outdoors, level.levelmax, level.levelnumber, level.entrypoint,
           level.savedareaname, level.oldlevelexitarea, level.levelstring, level.exitup, level.exitdown, level.exitleft,
           level.exitright, level.exitextra1, level.exitextra2, level.startspotx, level.startspoty, level.leveltypename,
           level.titletext, level.titletext2);
    // Of the area names only this one takes the TextOrZero format; savedareaname above goes in as
    // a bare value.
    table.add("areaname", {level.areaname, TextOrZero{}});
    // The code has a format of its own, while levelcodenumber is a separate member that goes in
    // plainly above.
    table.add("levelcode", {level.levelcode, LevelCode{}});
    table.add_family("treasure#", level.treasure);
    table.add_family("treasuretype#", level.treasuretype);
    table.add_family("store#", level.store);
    // The number stands in the middle of the name, which keeps this family apart from the single
    // messagetext that MapState adds.
    table.add_family("message#text", level.messagetext);
}

void list(FieldTable& table, const AreaRecord& area) {
    FIELDS(area.levelstringforarea);
    table.add_family("l#", area.l);
}

void list(FieldTable& table, const EquipSlots& equip) {
    // The record itself is passed as the list of slots, and the pointer to member picks what is
    // read from each. One slot so gives two entries, its id under the bare name and its amount
    // under the name ending in am.
    table.add_family("equip#", equip, &Slot::id);
    table.add_family("equip#am", equip, &Slot::amount);
    // These lie in a list of their own inside the record and are added whole, with no member to
    // pick.
    table.add_family("special#", equip.special);
}

void list(FieldTable& table, const ProjectilePool& shots) {
    FIELDS(shots.projtype, shots.projdirection, shots.projspecial);
    // A pool of shots is spread into one family for each member of Shot. A new member of Shot
    // needs a line of its own here, since nothing goes through the struct by itself.
    table.add_family("proj#type", shots.proj, &Shot::type);
    table.add_family("proj#xspeed", shots.proj, &Shot::xspeed);
    table.add_family("proj#yspeed", shots.proj, &Shot::yspeed);
    table.add_family("proj#power", shots.proj, &Shot::power);
    table.add_family("proj#timer", shots.proj, &Shot::timer);
    // The member is called returns because return is a C++ keyword; the name in the table is free
    // of that limit.
    table.add_family("proj#return", shots.proj, &Shot::returns);
    table.add_family("proj#cut", shots.proj, &Shot::cut);
    table.add_family("proj#boom", shots.proj, &Shot::boom);
}

void list(FieldTable& table, const TrashFlags& trash) {
    FIELDS(trash.trashspotnumber, trash.gottrash);
    // The two families come from two separate lists, not from two members of one element as with
    // the shots.
    table.add_family("trash#", trash.trash);
    table.add_family("trash#taken", trash.taken);
}

void list(FieldTable& table, const TownRecord& town) {
    FIELDS(town.townloaded, town.civilianzonenumber, town.talkertext);
    table.add_family("c#", town.c);
    table.add_family("tip#", town.tip);
    table.add_family("civilianspot#", town.civilianspot);
}

void list(FieldTable& table, const StoreRecord& store) {
    FIELDS(store.storenumber, store.storeloaded, store.storeowner, store.ownername, store.storehead, store.storehair,
           store.storeshirt, store.storesleeves, store.storehands, store.storeshoes, store.storename,
           store.storevillage, store.storegreet, store.storenocash, store.storenoroom, store.storesuccess,
           store.storesell, store.storesellnow, store.storemakenow, store.storemakecant, store.storemakeroom,
           store.storemakesuccess);
    table.add("booktoread", {store.booktoread, TextOrZero{}});
    // The bare name holds the item and the suffixed ones its amount, cost and text. The offers and
    // recipes below follow the same habit, with the id under the bare name.
    table.add_family("storeitem#", store.storeitem, &Ware::item);
    table.add_family("storeitem#am", store.storeitem, &Ware::amount);
    table.add_family("storeitem#cost", store.storeitem, &Ware::cost);
    table.add_family("storeitem#text", store.storeitem, &Ware::text);
    table.add_family("sellitem#", store.sellitem, &Offer::id);
    table.add_family("sellitem#price", store.sellitem, &Offer::price);
    table.add_family("storemake#", store.storemake, &Recipe::id);
    table.add_family("storemake#am", store.storemake, &Recipe::amount);
    table.add_family("storemake#text", store.storemake, &Recipe::text);
    // Recipes count from 1, so the loop runs up to and including size(). Each recipe has its own
    // list of ingredients, and a family's name has one # only, so the recipe's number is written
    // into the stem first.
    for (int r = 1; r <= store.storemake.size(); ++r) {
        // For r = 2 the stem is ing2, which gives the families ing2# for the ids and ing2#a for
        // the amounts.
        const std::string stem = "ing" + std::to_string(r);
        table.add_family(stem + "#", store.storemake[r].ing, &Ingredient::id);
        table.add_family(stem + "#a", store.storemake[r].ing, &Ingredient::amount);
    }
}

void list(FieldTable& table, const DropTables& drops) {
    FIELDS(drops.droploaded);
    table.add_family("fish#", drops.fish, &Catch::id);
    // The suffix p stands for the member cut, so a search for the member's name alone will not
    // lead to the entry.
    table.add_family("fish#p", drops.fish, &Catch::cut);
    // The tables in use are numbered with a gap: 6 and 7 are left out. Unlike the items within a
    // table, the tables themselves count from 0.
    for (const unsigned t : {0, 1, 2, 3, 4, 5, 8, 9}) {
        const std::string stem = "drop" + std::to_string(t) + "x";
        // Tables 0, 4 and 5 give 10 items, while 1, 2, 3, 8 and 9 give 20, which makes 3 x 10 + 5
        // x 20 = 130 item entries in all.
        const int slots = t == 0 || t == 4 || t == 5 ? 10 : 20;
        // Items count from 1 and their numbers are padded to two digits, so each name is put
        // together here: in table 1, n = 7 gives drop1x07 and n = 20 gives drop1x20.
        for (int n = 1; n <= slots; ++n)
            table.add(stem + (n < 10 ? "0" : "") + std::to_string(n), drops.drop[t].items[n]);
        // Only tables 0 to 4 have an entry for their chance, from drop0xper to drop4xper. Tables
        // 5, 8 and 9 add their items alone.
        if (t <= 4) table.add(stem + "per", drops.drop[t].chance);
    }
}

void list(FieldTable& table, const MapSpots& spots) {
    table.add_family("m#title", spots.m, &Beacon::title);
    table.add_family("m#name", spots.m, &Beacon::name);
    table.add_family("m#code", spots.m, &Beacon::code);
    table.add_family("m#tokens", spots.m, &Beacon::tokens);
    // The mystery and mapsuper spots share the type MysterySpot, so their suffixes run in
    // parallel: none for the picture, n for the title, a for the area and z for the code. A change
    // to one set most likely belongs in the other too.
    table.add_family("mystery#", spots.mystery, &MysterySpot::picture);
    table.add_family("mystery#n", spots.mystery, &MysterySpot::title);
    table.add_family("mystery#a", spots.mystery, &MysterySpot::area);
    table.add_family("mystery#z", spots.mystery, &MysterySpot::code);
    table.add_family("mapsuper#", spots.mapsuper, &MysterySpot::picture);
    table.add_family("mapsuper#n", spots.mapsuper, &MysterySpot::title);
    table.add_family("mapsuper#a", spots.mapsuper, &MysterySpot::area);
    table.add_family("mapsuper#z", spots.mapsuper, &MysterySpot::code);
    table.add_family("enemycamp#", spots.enemycamp);
}

void list(FieldTable& table, const Collectibles& finds) {
    table.add_family("map#", finds.map);
    table.add_family("heart#", finds.heart);
    table.add_family("ostra#", finds.ostra);
    table.add_family("duck#", finds.duck);
    table.add_family("t#", finds.t);
}

void list(FieldTable& table, const ItemExchange& exchange) {
    FIELDS(exchange.itemtoadd, exchange.itemtoaddam, exchange.oktoadd, exchange.removingitem, exchange.inventorynote,
           exchange.popuppause, exchange.maxpopuppause, exchange.popupknock, exchange.itemfound, exchange.itemfoundnow,
           exchange.popuptext);
    table.add_family("bucket#", exchange.bucket);
}

void list(FieldTable& table, const PlayState& play) {
    FIELDS(play.ingame, play.instore, play.housespot, play.worldx, play.worldy, play.switchcolor, play.resetpads,
           play.padsunlocked, play.cancelnow, play.trapwall, play.purplecoinsfound, play.totalmonsters,
           play.monsterblockcreated, play.zonesoundplayed, play.teleredset, play.teleblueset, play.telegreenset,
           play.unloadall, play.gamepaused, play.killall, play.canexit, play.enteringarea, play.othergame,
           play.bosshealth, play.bossmaxhealth, play.bossname, play.pausespeed, play.pausespeedbase, play.pausesaved,
           play.checklisty, play.redkey, play.bluekey, play.greenkey, play.conspeed, play.trapset, play.showtitle,
           play.lowlifeview, play.firecount, play.portaled, play.gnitfound, play.riding, play.killcarts, play.telepause,
           play.telemovex, play.telemovey, play.telespeed, play.hitx, play.hity);
    // A format of its own goes with this field, so it is kept out of the list above; naming it
    // there as well would add it twice.
    table.add("minecartmoving", {play.minecartmoving, CartDirection{}});
    // Teleport is given the whole record instead of one member, so no single field of PlayState
    // stands behind this name.
    table.add("teleuse", {play, Teleport{}});
    table.add_family("pad#", play.pad);
}

void list(FieldTable& table, const PlayerAction& action) {
    FIELDS(action.movinglr, action.movingud, action.moving, action.lastmove, action.walkingdirx, action.attackpress,
           action.attacking, action.attackrange, action.attackpower, action.attackspecialpower, action.actionmove,
           action.hitrefresh, action.hitrefresh2, action.chargewait, action.chargingup, action.chargecount,
           action.chargelevel, action.weaponshooter, action.weaponshooterostra, action.weaponshooting, action.armorgun,
           action.specialtouse, action.bombignite, action.invincible, action.hitpower, action.hitdirx, action.hitdiry,
           action.specialhit, action.highestpain, action.healthlosttimer, action.inwater, action.oldwater,
           action.splashnow, action.swimtimer, action.inbadwater, action.fairywater, action.floating,
           action.touchingice, action.launching, action.launchingdirx, action.launchingdiry, action.fishingrod,
           action.fishcastnow, action.incro, action.torchtimer);
}

void list(FieldTable& table, const PlayerStats& stats) {
    FIELDS(stats.maxhealth, stats.health, stats.maxostrapoints, stats.ostrapoints, stats.stamina, stats.gnit,
           stats.tokens, stats.badges, stats.kills, stats.bosses, stats.weaponnumber, stats.currentweaponnumber,
           stats.currentarmor, stats.currentspeed, stats.weaponpower, stats.armorpower, stats.weaponboost,
           stats.armorboost, stats.armordefense, stats.weaponluck, stats.armorluck, stats.diamondluck,
           stats.greengemluck, stats.addedluck, stats.fairystones, stats.eattacos, stats.eatwaffles, stats.eatbeer,
           stats.eatburgers, stats.eatpops, stats.duckstraded, stats.ducksfound, stats.playerlevel);
    table.add_family("quarry#", stats.quarry);
    table.add_family("house#", stats.house);
}

void list(FieldTable& table, const PowerTimers& powers) {
    FIELDS(powers.powerupweapon, powers.powerupweaponnumber, powers.powerupweapontimer, powers.mushroompower,
           powers.mushroompowertimer, powers.mushroomluck, powers.mushroomlucktimer, powers.mushroomostra,
           powers.mushroomostratimer, powers.runningpower, powers.runningpowertimer, powers.lightningpower,
           powers.lightningpowertimer, powers.hammerpower, powers.hammerpowertimer, powers.leafpower,
           powers.leafpowertimer, powers.leafpowerpulse, powers.puzzleblocks, powers.puzzleblockstimer,
           powers.powblocktimer, powers.barrelpower, powers.barreltimer, powers.ghostspell, powers.stopwatch,
           powers.extraballoons, powers.usedflute, powers.addedhealth, powers.addedostra, powers.challengemulti,
           powers.challengemultitimer, powers.partytime, powers.partyicon, powers.partyburger, powers.partytaco,
           powers.partypizza, powers.partymargarita, powers.partyicecream, powers.partywaffles, powers.partybeer,
           powers.partynachos, powers.partypancakes);
}

void list(FieldTable& table, const StatusEffects& status) {
    FIELDS(status.poisonednow, status.burning, status.frozen, status.slowed, status.blind, status.drunk,
           status.statuschange, status.poisoncount, status.poisontimedrop, status.frozentimer, status.slowedtimer,
           status.blindtimer, status.bac, status.baccount, status.cantburn, status.cantpoison, status.cantfreeze,
           status.cantblind, status.cantslug, status.cantdrunk, status.cantbats, status.cantexplode, status.cantelectro,
           status.nightvision);
}

void list(FieldTable& table, const DailyOrders& orders) {
    FIELDS(orders.chalbonustext, orders.chalbonuszone, orders.chalbonusarea, orders.savedquestmasterzone,
           orders.chalcode, orders.chaltype, orders.chaltext, orders.chalvar1, orders.chalvar2, orders.chalsubcode,
           orders.chalbonus, orders.savedorders, orders.todaysorderscomplete, orders.monstercamps,
           orders.monstercampskilled, orders.challengemodestarting, orders.challengecomplete, orders.challengenumber,
           orders.challengescore, orders.challengedoors, orders.challengedone, orders.questmastermode,
           orders.startergnit);
    // As with teleuse, the format gets the whole record. The members challengemodestarting and
    // questmastermode still have plain entries of their own above.
    table.add("challengemode", {orders, Challenge{}});
    table.add_family("starman#", orders.starman);
}

void list(FieldTable& table, const WorldClock& clock) {
    FIELDS(clock.thetime, clock.kinghour, clock.houroftheyear, clock.thisyear, clock.theyear, clock.dayornight,
           clock.weather, clock.savedweather, clock.snowspeed, clock.snowwind);
}

void list(FieldTable& table, const EditorState& editor) {
    FIELDS(editor.testing, editor.levelstringfortesting, editor.oldlevelcode, editor.reloading, editor.unloadnow,
           editor.currentblock, editor.clickdown, editor.mapgrab, editor.oldareaname, editor.oldareastring,
           editor.confirmedlevel, editor.editortool, editor.edityardmode, editor.blockbase, editor.yardcost,
           editor.currenteditor, editor.buildmode, editor.yardgroundcolor, editor.housenap, editor.housepickedslot,
           editor.savetext, editor.createnew, editor.testspeed, editor.testmaxhealth);
    table.add_family("build#", editor.build);
}

void list(FieldTable& table, const MapState& map) {
    FIELDS(map.mapwalkspeed, map.mapwalkspeedx, map.mapwalkspeedy, map.lastspot, map.maploaded, map.resetworld,
           map.maxenemyzones, map.maxmazes, map.totalcamptypes, map.savedmonstercamps, map.monstercampsset,
           map.enemyzonepause, map.tokensneeded, map.canenter, map.needmoretokens, map.messagetext, map.messagenowtext,
           map.currentmapmystery, map.onmap, map.currentmap, map.mapx, map.mapy, map.totalalienrooms);
}

void list(FieldTable& table, const ScoreLists& scores) {
    FIELDS(scores.topscorelist, scores.topscorelist2, scores.topscoresloaded, scores.goingtotopscores);
    // Each row of the list gives two entries, a name and a score, which belong together by their
    // number.
    table.add_family("topname#", scores.top, &ScoreRow::name);
    table.add_family("topscore#", scores.top, &ScoreRow::score);
}

void list(FieldTable& table, const AccountSession& account) {
    FIELDS(account.username, account.usertest, account.passtest, account.email, account.savinggame, account.sharemade,
           account.saveduser, account.password, account.firstsave, account.postpause, account.poststring,
           account.itempoststring, account.showoffgnit, account.showofftokens, account.showoffducks,
           account.showoffhearts, account.showoffostra);
}

void list(FieldTable& table, const RiverRide& river) {
    FIELDS(river.riverspeed, river.rivermaxspeed, river.riverdistance, river.riverend, river.riverpowerups,
           river.riverdottimer, river.riverstrandtimer);
}

// The fold over the comma operator calls list for each record from left to right, and does nothing
// for an empty pack. The overloads live in the unnamed namespace, where lookup by argument type
// does not reach for records declared outside it, so a new overload has to stand above this
// template to be found.
template <typename... Records>
void list_records(FieldTable& table, const Records&... records) {
    (list(table, records), ...);
}

} // namespace

void list_fields(FieldTable& table, const GameState& model) {
    // An overload has no effect until its record is named here, and a forgotten record still
    // compiles. The order here is the order in which the fields reach the table.
    list_records(table, model.platform, model.keys, model.music, model.voices, model.level, model.area, model.equip,
                 model.shots, model.trash, model.town, model.store, model.drops, model.spots, model.finds,
                 model.exchange, model.play, model.action, model.stats, model.powers, model.status, model.orders,
                 model.clock, model.editor, model.map, model.scores, model.account, model.river);
    // The grid, the bag and the storage have no overload of list and are added straight from the
    // model.
    table.add_family("b#", model.grid);
    // The bag and the storage hold slots as the equipment does, but are named differently: n marks
    // the id and a the amount, where the equipment has no suffix and am.
    table.add_family("item#n", model.bag, &Slot::id);
    table.add_family("item#a", model.bag, &Slot::amount);
    table.add_family("storeditem#n", model.storage, &Slot::id);
    table.add_family("storeditem#a", model.storage, &Slot::amount);
}

} // namespace vandrel
