/*
 * Turns the default batches into scene cues, one batch a step, and adds the work that needs the
 * whole game.
 */
#include "game/shell/fresh_start.hpp"

#include "game/shell/defaults.hpp"
#include "game/shell/remembered_login.hpp"
#include "records/scripts.hpp"

namespace vandrel {
namespace {

void run_default_step(Game& game, int step) {
    apply_default_step(game.state, step, game.settings.device);
    // Step 1 replaces the platform record, so this field is filled in again after the batch has
    // run.
    game.state.platform.sornot = sornot_for(game.settings);
    if (step == 1) {
        onlinechecker(game);
        loadshared(game);
    }
    if (step == 2) game.stop_all_sounds();
}

} // namespace

void onlinechecker(Game& game) {
    game.web.get(Owner::game, scripts::version, [&game](const Reply& reply) {
        if (reply) game.state.platform.newestgameversion = reply->number("gameversion");
    });
}

std::vector<Scene::Cue> after_default_steps(Game& game, std::vector<Scene::Cue> cues) {
    // Counting down while inserting at the front leaves the cues in order from 1 to 10. The
    // scene's own cues keep their numbers, so they should start at 11 to run after the defaults.
    for (int step = default_steps; step >= 1; --step) {
        cues.insert(cues.begin(), {step, "", [&game, step] { run_default_step(game, step); }});
    }
    return cues;
}

} // namespace vandrel
