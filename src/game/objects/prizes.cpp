// The pick-ups of the day's order: score multipliers and star shards.

#include "game/items/notices.hpp"
#include "game/items/popups.hpp"
#include "game/objects/placed_object.hpp"
#include "game/objects/wiring.hpp"
#include "game/play/challenges.hpp"

#include <algorithm>

namespace vandrel {
namespace {

// It replaces the one that runs, even a larger.
class Multiplier : public PlacedObject {
public:
    Multiplier(Node& node, Game& game) : PlacedObject(node, game, Ending::retire) {}

private:
    struct Kind {
        int factor;
        Notice notice;
    };
    static constexpr OneBased<Kind, 3> kinds{{{{2, Notice::multi2}, {3, Notice::multi3}, {5, Notice::multi5}}}};

    void run() override {
        if (state.play.teleuse != TeleUse::none || !reached(node)) return;
        const Kind& kind = kinds[node.picture()];
        state.powers.challengemulti = kind.factor;
        state.powers.challengemultitimer = 60 * ticks_per_second;
        showspark(game, node.position());
        game.play(Sound::multifx);
        popupscanner(game, kind.notice);
        node.remove();
    }
};

// A level with a shard keeps the order's code in its fourth store and the star's number in its fifth.
class StarShard : public PlacedObject {
public:
    using PlacedObject::PlacedObject;

private:
    static constexpr int shard_item = 394;

    void run() override {
        DailyOrders& orders = state.orders;
        const int star = state.level.store[5].whole();
        const bool numbered = orders.starman.has(star);
        if (!ordered() || (numbered && orders.starman[star])) return vanish();
        if (!trodden(node)) return;

        vanish();
        if (numbered) orders.starman[star] = true;
        if (std::find(orders.starman.begin(), orders.starman.end(), false) != orders.starman.end())
            return popupscanner(game, shard_item);
        game.stop_all_sounds();
        complete_todays_order(game);
    }

    void tear_down() override { vanish(); }

    bool ordered() const {
        const DailyOrders& orders = state.orders;
        return orders.chaltype == ChalType::stars && orders.todaysorderscomplete != OrderProgress::done &&
               state.level.store[4] == orders.chalcode;
    }
};

} // namespace

void bind_prizes(Game& game) {
    game.bind<Multiplier>("Multi");
    game.bind<StarShard>("StarShard");
}

} // namespace vandrel
