/*
 * Decides what an enemy, block, jar, quarry or trash leaves behind, and runs the thing on the
 * ground. `add_drop` places a node with a `Drop` on it, which draws its item through `roll_drop`
 * on its first tick and goes away if the draw gives nothing. After that it waits to be picked up,
 * or, if it is a jar, to be struck, when it bursts into further drops. `addedluck` links one draw
 * to the next.
 */
#include "game/items/drops.hpp"

#include "game/items/finds.hpp"
#include "game/items/item_table.hpp"
#include "game/items/loot.hpp"
#include "game/items/notices.hpp"
#include "game/items/parties.hpp"
#include "game/shell/game.hpp"

namespace vandrel {
namespace {

constexpr double night_luck = 0.1;
constexpr double consolation_luck = 0.02;

bool from_enemy(DropKind kind) {
    // Relies on the enemy tiers coming first in `DropKind`.
    return kind <= DropKind::tier3;
}

Loot table_of(DropKind kind) {
    // The tiers must have the same numbers in both enums.
    if (from_enemy(kind)) return static_cast<Loot>(kind);
    if (kind == DropKind::small_block) return Loot::bushes;
    return kind == DropKind::small_jar ? Loot::tier1 : Loot::tier2;
}

double droppercent(const GameState& state, DropKind kind) {
    if (kind == DropKind::small_block) return loot_chance(state.drops, Loot::bushes);
    if (!from_enemy(kind)) return 1;
    // After two misses in a row from 0, `addedluck` is 0.04, so at night the table's own chance
    // rises by 0.14.
    return loot_chance(state.drops, table_of(kind)) + state.stats.addedluck + (state.clock.night() ? night_luck : 0);
}

int draw_item(Game& game, DropKind kind) {
    // Party food comes before the chance is drawn, so it appears even where the draw would have
    // failed.
    if (kind != DropKind::small_block)
        if (const std::optional<int> food = party_food(game)) return *food;
    if (!game.random.chance(droppercent(game.state, kind))) return 0;

    const double draw = game.random.draw();
    const int id = kind == DropKind::quarry ? itemrocks(draw) : pick_loot(game.state.drops, table_of(kind), draw);
    return id == item::party_ball ? first_party + game.random.index(party_count) : id;
}

class Drop : public GameActor {
public:
    Drop(Node& node, Game& game, DropKind kind) : GameActor(node, game), kind_(kind) {}

    void tick() override {
        const bool running = !state.play.paused();
        // Stands still during a pause and for things that keep, so these never reach the blinking.
        if (running && perishable_) --timer_;
        if (swing_wait_ > 0) --swing_wait_;

        if (id_ == 0 && !appear()) return node.remove();
        if (running) offer();
        // Two ticks faint, two ticks full: 24 and 23 give 0.2, 22 and 21 give 1.
        if (timer_ <= blinking_ticks) node.alpha = (timer_ + 1) % 4 < 2 ? 0.2 : 1;
        if (timer_ == 0 || state.play.unloadall) node.remove();
    }

private:
    static constexpr int blinking_ticks = 24;

    bool appear() {
        id_ = roll_drop(game, kind_);
        if (id_ == 0) return false;
        // What he has mined waits for him; a party's food does not, wherever it came from.
        perishable_ = kind_ != DropKind::trash && (kind_ != DropKind::quarry || is_food(id_));
        node.show(id_).alpha = 1;
        if (kind_ != DropKind::trash) showspark(game, node.position(), 1);
        return true;
    }

    void offer() {
        const bool struck = node.touches(game["attackpatterns"]);
        if (is_jar(id_)) {
            if (struck) burst();
            return;
        }
        // The pickup zone works at once, a swing only after the wait has run out.
        const bool reached = node.touches(game["player.pickupzone"]) || (struck && swing_wait_ == 0);
        if (reached && state.play.teleuse == TeleUse::none) collect();
    }

    void collect() {
        const Pickup result = pick_up(game, id_);
        // What he could not take stays on the ground and is offered again.
        if (result == Pickup::left) return;
        // A token is only announced: it does not sparkle, and trash that held one has not been thrown out.
        if (result == Pickup::taken && id_ != item::token) {
            showspark(game, node.position());
            if (kind_ == DropKind::trash) throwouttrash();
        }
        node.remove();
    }

    void throwouttrash() {
        if (state.trash.trash.has(state.level.levelcode)) state.trash.trash[state.level.levelcode] = true;
    }

    void burst() {
        showspark(game, node.position());
        for (const Point corner : {Point{-30, -30}, Point{30, -30}, Point{30, 30}, Point{-30, 30}})
            add_drop(game, node.position() + corner, jar_contents(id_));
        game.play(Sound::shatter);
        node.remove();
    }

    const DropKind kind_;
    int id_ = 0;
    // 450 ticks.
    int timer_ = 30 * 15;
    int swing_wait_ = 20; // the swing that made it does not also sweep it up
    bool perishable_ = true;
};

} // namespace

Node& add_drop(Game& game, Point at, DropKind kind) {
    Node& drop = game["ground.powerups"].add("AllItems_Drops", item::trash, at);
    // Hidden until the first tick, because the trash picture is a stand-by until the item is
    // drawn. Real trash shows from the start.
    drop.alpha = kind == DropKind::trash ? 1 : 0;
    drop.attach<Drop>(game, kind);
    return drop;
}

int roll_drop(Game& game, DropKind kind) {
    // Trash neither uses nor changes the luck.
    if (kind == DropKind::trash) return pick_loot(game.state.drops, Loot::trash, game.random.draw());

    const int id = draw_item(game, kind);
    double& luck = game.state.stats.addedluck;
    // Anything drawn resets the luck, even from a jar or block, but only an enemy's miss adds to
    // it.
    if (id != 0) luck = 0;
    else if (from_enemy(kind)) luck += consolation_luck;
    return id;
}

DropKind jar_contents(int jar) {
    // Any id other than the small jar's counts as a big jar.
    return jar == item::small_jar ? DropKind::small_jar : DropKind::big_jar;
}

} // namespace vandrel
