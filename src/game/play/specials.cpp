#include "game/play/specials.hpp"

#include "game/items/bag.hpp"
#include "game/items/item_table.hpp"
#include "game/items/popups.hpp"
#include "game/play/combat.hpp"
#include "game/play/hud.hpp"
#include "game/play/scroll.hpp"
#include "game/play/shots.hpp"

namespace vandrel {
namespace {

constexpr int first_bomb = 80;
constexpr int power_block = 214;
constexpr int flute = 215;
constexpr int ostra_tank = 217;
constexpr int amulet_cost = 2;
constexpr int minute = 30 * 60;

constexpr std::pair<int, int> shot_kinds[] = {{50, 3},  {51, 4},  {52, 5},  {55, 6},
                                              {59, 12}, {60, 10}, {61, 11}, {item::amulet, 13}};

// A special that winds up a timer or a count. Using it again starts afresh: nothing adds up.
struct Spell {
    int item;
    std::optional<Notice> notice;
    int PowerTimers::*counter;
    int amount;
    bool PowerTimers::*flag = nullptr;
    std::vector<Sound> sounds{Sound::poweringup, Sound::spellcast};
    bool flash = false;
};

const std::vector<Spell>& spells() {
    using enum Sound;
    using P = PowerTimers;
    static const std::vector<Spell> all{
        {204, Notice::balloons, &P::extraballoons, 2},
        {205,
         Notice::lightningpower,
         &P::lightningpowertimer,
         minute,
         &P::lightningpower,
         {poweringup, swordfx, spellcast}},
        {206, Notice::mushroom1, &P::mushroompowertimer, minute, &P::mushroompower},
        {207, Notice::mushroom2, &P::mushroomlucktimer, minute, &P::mushroomluck},
        {208, Notice::mushroom3, &P::mushroomostratimer, minute, &P::mushroomostra},
        {209, Notice::stopwatch, &P::stopwatch, 300, nullptr, {poweringup, spellcast, swordfx}, true},
        {210, std::nullopt, &P::puzzleblockstimer, 600},
        {211, Notice::barrels, &P::barrelpower, 10},
        {212, Notice::ghostspell, &P::ghostspell, 5, nullptr, {ghostcast, poweringup}, true},
        {213, Notice::hammers, &P::hammerpowertimer, minute, &P::hammerpower, {poweringup, spellcast, spellcast}},
        {216, Notice::runningshoes, &P::runningpowertimer, minute, &P::runningpower},
        {218, Notice::leafshield, &P::leafpowertimer, 600, &P::leafpower},
    };
    return all;
}

void cast(Game& game, const Spell& spell) {
    PowerTimers& powers = game.state.powers;
    for (const Sound sound : spell.sounds) game.play(sound);
    if (spell.flash) game["bigflash"].play(2);
    if (spell.notice) popupscanner(game, *spell.notice);
    powers.*spell.counter = spell.amount;
    if (spell.flag) powers.*spell.flag = true;
    if (Node* shield = game.screen().find("leafshield")) shield->visible = powers.leafpower;
}

void usepowblock(Game& game) {
    game.play(Sound::poweringup);
    game.state.play.gamepaused = Paused::yes;
    game.screen().y -= 20;
    game.state.powers.powblocktimer = 5;
}

void useflute(Game& game) {
    game["flutefx"].play(2);
    game.state.powers.usedflute = true;
}

void useostratank(Game& game) {
    game.play(Sound::gotostra);
    game.state.powers.addedostra = game.state.stats.maxostrapoints;
    game.state.stats.ostrapoints += game.state.powers.addedostra;
    statsup(game);
}

bool is_shot(int item) {
    return (item >= 50 && item <= 61) || item == item::amulet;
}

bool is_bomb(int item) {
    return item >= first_bomb && item < first_bomb + 3;
}

void shootspecial(Game& game, int item) {
    for (const auto& [special, kind] : shot_kinds) {
        if (special == item) game.state.shots.projtype = kind;
    }
    projshoot(game);
}

void usespecialnow(Game& game, int item) {
    game.state.action.specialtouse = item;
    if (is_shot(item)) shootspecial(game, item);
    else if (is_bomb(item)) dropbomb(game);
    else start_power(game, item);

    Slot& slot = game.state.equip[special_slot];
    if (--slot.amount <= 0) slot.id = 0;
}

bool refused(const GameState& state, int item) {
    if (item == item::torch) return true;
    if (item == flute) return state.orders.challengemode != ChallengeMode::none || state.orders.questmastermode;
    return state.map.onmap && (is_shot(item) || is_bomb(item) || item == power_block);
}

void use_equipped_special(Game& game) {
    GameState& state = game.state;
    const Slot slot = state.equip[special_slot];
    if (refused(state, slot.id)) {
        game.play(Sound::errorfx);
    } else if (slot.id == item::amulet) {
        if (state.stats.ostrapoints < amulet_cost) return;
        state.stats.ostrapoints -= amulet_cost;
        usespecialnow(game, slot.id);
    } else if (!slot.empty() && !(slot.id == power_block && state.play.paused())) {
        usespecialnow(game, slot.id);
    }
}

} // namespace

void usingspecial(Game& game) {
    BombIgnite& remote = game.state.action.bombignite;
    if (remote == BombIgnite::set) remote = BombIgnite::now;
    else use_equipped_special(game);
    inventoryspotscan(game.state);
}

void start_power(Game& game, int item) {
    if (item == power_block) return usepowblock(game);
    if (item == flute) return useflute(game);
    if (item == ostra_tank) return useostratank(game);
    for (const Spell& spell : spells()) {
        if (spell.item == item) cast(game, spell);
    }
}

void dropbomb(Game& game) {
    const int item = game.state.action.specialtouse;
    const int kind = is_bomb(item) ? item - first_bomb + 1 : 1;
    game["ground.enemies"].add("Bomb_Dropped", kind, knight_in_world(game) + Point{0, -10});
}

void shake_for_power_block(Game& game) {
    constexpr std::array<double, 5> jolts{0, -20, 40, -40, 40};
    int& timer = game.state.powers.powblocktimer;
    if (timer <= 0) return;
    game.screen().y += jolts.at(static_cast<std::size_t>(--timer));
    if (timer != 1) return;
    // The pause menu may have been opened during the shake.
    if (Paused& paused = game.state.play.gamepaused; paused == Paused::yes) paused = Paused::none;
    strike_special(game, "pow", knight_on_screen(game), 15);
}

} // namespace vandrel
