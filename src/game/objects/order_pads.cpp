// The pads through which the day's order reaches a level. One that has no part in today's order vanishes.

#include "game/objects/placed_object.hpp"
#include "game/objects/wiring.hpp"
#include "game/play/challenges.hpp"
#include "game/play/leaving.hpp"
#include "game/shell/training.hpp"

namespace vandrel {
namespace {

// The clip's other pictures are paths and pits.
constexpr int start_pad = 10;
constexpr int finish_pad = 11;
// Neither this nor started_pad has a case in run(), so a pad that shows one of them goes to sleep
// on its next tick.
constexpr int used_pad = 15;
constexpr int delivery_pad = 16;
constexpr int started_pad = 17;
constexpr int prize_portal = 18;

// Reads its picture anew on each tick, so changing the picture is how a pad changes its behaviour.
class OrderPad : public PlacedObject {
public:
    using PlacedObject::PlacedObject;

private:
    // Paths and pits lack the inner part, and stepped_on() depends on it.
    bool settle() override { return node.find("inside") != nullptr; }

    void run() override {
        switch (node.picture()) {
        case start_pad: return run_start();
        case finish_pad: return run_finish();
        case delivery_pad: return run_delivery();
        case prize_portal: return run_portal();
        default: sleep();
        }
    }

    bool stepped_on() const { return trodden(node["inside"]); }
    bool order_done() const { return orders_.todaysorderscomplete == OrderProgress::done; }

    // The order of the tests matters. A challenge that is starting marks the pad as started before
    // the level is compared, so the pad isn't taken away at that moment. Otherwise it stays only
    // in the order's own level, while the challenge is incomplete.
    void run_start() {
        if (orders_.challengemodestarting != ChallengeStart::none) {
            node.show(started_pad);
        } else if (level_.leveltype != orders_.chalcode || orders_.challengecomplete) {
            vanish();
        } else if (orders_.challengemode == ChallengeMode::none && stepped_on()) {
            const bool course = orders_.chaltype == ChalType::course;
            orders_.challengemode = course ? ChallengeMode::startcourse : ChallengeMode::start;
        }
    }

    // Serves today's order and a challenge running in its own level, as long as the order isn't
    // done. Quest master mode and training keep the pad in other cases too.
    void run_finish() {
        const bool running =
            orders_.challengemode == ChallengeMode::running && level_.leveltype == orders_.challengemodetype;
        const bool ordered = (running || level_.leveltype == orders_.chalcode) && !order_done();
        if (!ordered && !orders_.questmastermode && !in_training(state)) vanish();
        else if (stepped_on()) finish();
    }

    // The whole amount must lie in one slot.
    void run_delivery() {
        if (orders_.chaltype != ChalType::items || order_done()) return vanish();
        if (!stepped_on()) return;
        // With 10 wanted, two slots of 6 don't do, while a slot of 12 is left with 2. The return
        // after the first match keeps the order from being paid twice.
        for (Slot& slot : state.bag) {
            if (slot.id != orders_.chalvar1 || slot.amount < orders_.chalvar2) continue;
            slot.amount -= orders_.chalvar2;
            orders_.todaysorderscomplete = OrderProgress::done;
            count_without_a_run(game);
            return finish();
        }
    }

    // The common end of run_finish() and run_delivery(). The used picture also keeps the pad from
    // finishing twice.
    void finish() {
        node.show(used_pad);
        orders_.challengemode = ChallengeMode::finishing;
    }

    void run_portal() {
        // Zone and area must both match, since either alone may recur.
        const bool here = orders_.chalbonuszone == level_.levelcode && orders_.chalbonusarea == level_.areaname;
        if (!here || !order_done()) return vanish();
        if (!stepped_on()) return;

        // No longer done, so order_done() fails from here on and the portal works once.
        orders_.todaysorderscomplete = OrderProgress::prize_used;
        level_.leveltype = 0;
        // The area is set afterwards, or this would be taken for the way out of the treasure room.
        loadnewlevel(game);
        level_.areaname = "treasureroom";
        // One of five rooms, 1 to 5.
        level_.levelcode = game.random.whole(4) + 1;
        level_.entrypoint = EntryPoint::test;
    }

    DailyOrders& orders_ = state.orders;
    LevelRecord& level_ = state.level;
};

} // namespace

void bind_order_pads(Game& game) {
    game.bind<OrderPad>("AllPaths");
}

} // namespace vandrel
