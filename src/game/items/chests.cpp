#include "game/items/chests.hpp"

#include "game/items/finds.hpp"
#include "game/items/item_table.hpp"
#include "game/items/loot.hpp"
#include "game/items/popups.hpp"
#include "game/shell/game.hpp"

#include <algorithm>
#include <utility>

namespace vandrel {
namespace {

// The finer the chest, the longer it takes to refill.
struct ChestStyle {
    int last_kind;
    int hours; // 0: full again at the next visit
    int open_picture;
    int lid_picture;
};

constexpr ChestStyle styles[] = {
    {5, 24, 16, 17}, {10, 72, 18, 19}, {13, 168, 20, 21}, {14, 0, 28, 27}, {15, 1440, 30, 29},
};

constexpr int shut_kinds = 15;

// In place of an item id: a draw from one of the area's tables.
constexpr int from_chest_table = 1000;
constexpr int from_rich_table = 1001;

const ChestStyle& style_of(int kind) {
    return *std::find_if(std::begin(styles), std::end(styles),
                         [kind](const ChestStyle& style) { return kind <= style.last_kind; });
}

bool is_lid(int picture) {
    return std::any_of(std::begin(styles), std::end(styles),
                       [picture](const ChestStyle& style) { return style.lid_picture == picture; });
}

class ChestLid : public GameActor {
public:
    using GameActor::GameActor;

    void tick() override {
        node.alpha -= 0.03;
        node.y -= openspeed_ += 2;
        if (node.alpha <= 0 || state.play.unloadall) node.remove();
    }

private:
    int openspeed_ = 0;
};

class Chest : public GameActor {
public:
    Chest(Node& node, Game& game)
        : GameActor(node, game), style_(style_of(node.picture())), slot_((node.picture() - 1) % 5 + 1) {}

    void tick() override {
        if (state.play.unloadall) return show_rim(false), sleep();
        if (!std::exchange(setup_, true)) {
            if (emptied()) showopen();
            else iteminside_ = choose_content();
        }
        if (!shown_open() && state.action.actionmove && node.touches(game["facingsensor"])) open();
        show_rim(!shown_open() && covered());
    }

private:
    int* timer() const {
        const int code = state.level.treasure[slot_];
        return state.finds.t.has(code) ? &state.finds.t[code] : nullptr;
    }

    bool emptied() const {
        const int super_item = state.level.levelprize - item::amulet + 1;
        return (timer() && *timer() > 0) || (state.equip.special.has(super_item) && state.equip.special[super_item]);
    }

    // A chest of an item that the game does not know holds nothing.
    int choose_content() {
        const int prize = state.level.levelprize;
        if (between(prize, 900, 999)) return is_item(prize) ? prize : 0;
        const int content = state.level.treasuretype[slot_].whole();
        if (content == from_chest_table) return pick_loot(state.drops, Loot::chest, game.random.draw());
        if (content == from_rich_table) return pick_loot(state.drops, Loot::rich_chest, game.random.draw());
        return is_item(content) ? content : 0;
    }

    void open() {
        if (iteminside_ == 0) iteminside_ = choose_content(); // the tables may have come since the level was built
        if (iteminside_ != 0) {
            if (!take_find(game, iteminside_)) return refuse(game, Notice::noroom);
            if (timer()) *timer() = style_.hours == 0 ? 0 : state.clock.houroftheyear + style_.hours;
        }
        stop_swing();
        showopen();
        game["fore"].add("TreasureChests", style_.lid_picture, node.position());
    }

    void stop_swing() {
        state.action.attackpress = false;
        state.action.attacking = false;
        state.action.lastmove = Pose::faceup;
        game["player.knight"].show(to_word(Pose::faceup));
    }

    void showopen() { node.show(style_.open_picture); }
    bool shown_open() const { return node.picture() == style_.open_picture; }

    // The knight stands in front of the chest and hides it, as he does when he faces it from below.
    bool covered() const {
        const Node& knight = game["player"];
        return node.touches(knight) && knight.bounds().bottom() > node.bounds().bottom();
    }

    // He is drawn whole over the chest, so while he hides a shut one its shape is drawn over him, to tell him that
    // something waits there. Once it is open there is nothing more to find, and its shape would only cross his face.
    void show_rim(bool shown) {
        if (shown && !rim_) rim_ = game["fore.rims"].add("ChestRim", node.picture(), node.position());
        if (rim_ && !shown) rim_->remove(), rim_ = {};
    }

    const ChestStyle& style_;
    const int slot_; // which of the level's five codes and contents are its own
    int iteminside_ = 0;
    bool setup_ = false;
    NodeRef rim_;
};

} // namespace

void treasurehours(GameState& state) {
    WorldClock& clock = state.clock;
    for (int& refills_at : state.finds.t)
        if (refills_at <= clock.houroftheyear || clock.theyear != clock.thisyear) refills_at = 0;
    clock.theyear = clock.thisyear;
}

void bind_chests(Game& game) {
    game.stage.on_made("TreasureChests", [&game](Node& node) {
        if (is_lid(node.picture())) node.attach<ChestLid>(game);
        else if (node.picture() <= shut_kinds) node.attach<Chest>(game);
    });
}

} // namespace vandrel
