/*
 * Steers the tube by keys or by the disc, whichever the device uses. It writes movinglr straight
 * from the reading and not through steer, so drink does not turn the tube the wrong way round.
 */
#include "game/river/steering.hpp"

#include "game/play/steering.hpp"
#include "game/shell/game.hpp"

namespace vandrel {
namespace {

void keyUpdate_bucket(Game& game) {
    GameState& state = game.state;
    if (!state.play.paused()) state.action.movinglr = key_steering(state.keys).lr;
}

void movingfollow_bucket(Game& game) {
    game.state.action.movinglr = disc_steering(game).lr;
}

} // namespace

void addallcontrols_bucket(Game& game) {
    const bool keys = uses_keys(game.state);
    game["controldisc"].visible = !keys;
    if (keys) listen_to_keys(game);
    else listen_to_disc(game);
    game.attach(keys ? keyUpdate_bucket : movingfollow_bucket, Phase::controls);
}

void removeallcontrols_bucket(Game& game) {
    // Undoes both ways without asking which was set up.
    game.detach(keyUpdate_bucket);
    game.detach(movingfollow_bucket);
    ignore_keys(game);
    ignore_disc(game);
}

} // namespace vandrel
