#include "game/worldmap/super_popup.hpp"

#include "game/items/item_table.hpp"
#include "game/level/music.hpp"
#include "game/worldmap/endings.hpp"

namespace vandrel {
namespace {

// The inner card's pictures.
enum Card { blank = 1, challenge_ending = 6, mini_quest_ending = 7, amulet = 8, horde_end = 20, horde_start = 21 };

// The pop-up's own.
enum Moment { closed = 1, opening = 3, waiting = 10, closing = 12, gone = 20 };

} // namespace

// The close button looks idle for as long as it is.
void SuperPopUp::tick() {
    if (node.picture() == closed) return sleep();
    if (Node* button = node.find("closebutton")) button->alpha = counting() ? 0.35 : 1;
}

void SuperPopUp::entered(int picture) {
    switch (picture) {
    case closed: node["popup"].show(blank); break;
    case opening:
        wake();
        play_fanfare();
        break;
    case waiting: node["closebutton"].on_click([this] { closenow(); }); break;
    case closing: restore_music(); break;
    case gone: state.play.gamepaused = Paused::none; break;
    default: break;
    }
}

int SuperPopUp::card() const {
    return node["popup"].picture();
}

bool SuperPopUp::counting() const {
    const Node* ending = node.find("popup.popup");
    return ending && ending->picture() < EndingCard::counted_picture;
}

void SuperPopUp::play_fanfare() {
    if (state.exchange.itemfoundnow.whole() >= item::amulet) game.play(Sound::superitem);
    else if (state.orders.challengemode != ChallengeMode::finished && card() != horde_end)
        game.play(Sound::itemfanfare);
}

void SuperPopUp::closenow() {
    if (counting()) return;
    game.play(Sound::click);
    // A second click would route the knight again, by fields that the first has changed.
    node["closebutton"].on_click({});
    const bool ending = card() == challenge_ending || card() == mini_quest_ending;
    if (!ending || !leave_after_ending(game)) node.play();
}

// A find or a finished order silenced the level; a fight's own music is not taken up again.
void SuperPopUp::restore_music() {
    const int shown = card();
    if (shown == mini_quest_ending || shown == horde_start || shown == horde_end) return;
    if (shown == challenge_ending && is_fight(state.orders.chaltype)) return;
    loadsong2(game);
}

void SuperCard::entered(int picture) {
    if (picture == amulet) state.equip.special[1] = true;
    if (!node.find("itemname")) return;
    const ItemInfo& find = item_info(state.exchange.itemfoundnow.whole());
    node["itemname"].set_text(std::string(find.name));
    node["description"].set_text(std::string(find.description));
}

} // namespace vandrel
