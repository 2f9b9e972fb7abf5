/*
 * Shows a labelled panel that fades in, drops into place and removes itself on its ninety-first
 * tick. Panels hold no link to each other: a newer one pushes the older ones down through the
 * shared `popupknock`, which each panel tests in its own tick.
 */
#include "game/items/text_pop.hpp"

#include "game/shell/game.hpp"

#include <algorithm>

namespace vandrel {
namespace {

class TextPop : public GameActor {
public:
    using GameActor::GameActor;

    void tick() override {
        --timer_;
        if (timer_ > 75) node.alpha = std::min(node.alpha + 0.1, 1.0);
        // The first three ticks (timer 89 to 87) ignore the knock, so a new panel is not moved by
        // its own.
        if (timer_ < 87 && state.exchange.popupknock == knocking) {
            fallspeed_ = first_fallspeed;
            fally_ = node.height() - 10;
        }
        if (fally_ > 0) fall();
        if (timer_ < 10) node.alpha = std::max(node.alpha - 0.1, 0.0);
        if (timer_ < 0 || state.play.unloadall) node.remove();
    }

private:
    static constexpr int first_fallspeed = 15;

    void fall() {
        node.set_scale(node.scale_x - 0.005);
        node.y += fallspeed_;
        // From 40 at speed 15 it falls 15, 14 and 13, which ends 42 lower.
        fally_ -= fallspeed_--;
    }

    int timer_ = 90;
    double fally_ = 40; // the distance still to fall
    int fallspeed_ = first_fallspeed;
};

} // namespace

Node& add_text_pop(Game& game, std::string_view label, Point at) {
    Node& panel = game.screen().add("TextPop", 1, at).show(label).set_scale(0.9);
    panel.alpha = 0;
    panel.attach<TextPop>(game);
    return panel;
}

} // namespace vandrel
