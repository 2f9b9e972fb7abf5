/*
 * Moves a scene through its numbered steps, by the tick or by a jump, and runs the cues of each
 * step it reaches.
 */
#include "game/shell/scene.hpp"

#include "game/shell/game.hpp"

namespace vandrel {

std::string_view scene_name(SceneId scene) {
    // The names are indexed by the enum's value, so both lists must keep the same order: `bucket`
    // is 7 and finds "BUCKET".
    constexpr std::array<std::string_view, scene_count> names{
        "PRELOADER", "BULK CODE", "ANDROID", "MAP",    "GAME",    "YARD",    "HOUSE",   "BUCKET", "TOPSCORES",
        "INN",       "BOOM",      "DEAD",    "PORTAL", "INTRO 1", "INTRO 2", "INTRO 3", "EDITOR"};
    return names[static_cast<std::size_t>(scene)];
}

Scene::Scene(Game& game, std::string_view layout, std::vector<Cue> cues)
    : game(game), layout_(layout), cues_(std::move(cues)) {}

int Scene::step_of(std::string_view label) const {
    if (label.empty()) return 1;
    for (const Cue& cue : cues_) {
        if (cue.label == label) return cue.step;
    }
    throw std::logic_error("the scene '" + std::string(layout_) + "' has no label '" + std::string(label) + "'");
}

void Scene::go(int step, Playhead playhead) {
    if (left_) return;
    // The fields are set before any action runs, so an action's own `stop()` or `play()` has the
    // last word.
    step_ = step;
    playing_ = playhead == Playhead::playing;
    moved_on_tick_ = game.stage.ticks();
    game.screen().show(step);
    for (const Cue& cue : cues_) {
        // An action may jump or leave the scene. When the river's step 3 shows "night", `step_`
        // becomes 5 and the remaining cues of step 3 are skipped.
        if (cue.step == step && step_ == step && !left_ && cue.action) cue.action();
    }
}

void Scene::advance() {
    // A scene that has already moved in this tick waits for the next. There is no last step here,
    // so a scene has to stop itself.
    if (playing_ && moved_on_tick_ != game.stage.ticks()) go(step_ + 1, Playhead::playing);
}

} // namespace vandrel
