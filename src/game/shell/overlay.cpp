/*
 * Drives the iris that covers a change of scene, and the waiting screen above it. As the closing
 * run passes certain pictures, it ends a lost game, flags the teardown and finally asks the router
 * where to go. The iris outlives a change between scenes that hold it, so the new scene has to
 * open it.
 */
#include "game/shell/overlay.hpp"

#include "game/shell/router.hpp"

namespace vandrel {
namespace {

constexpr int death_picture = 20;
constexpr int teardown_picture = 25;
constexpr int routing_picture = 28;

void ask_router(Game& game, Node& iris) {
    // `route` changes the state as it answers, so it is asked once for each closing. With no
    // route, the scene stays and the iris plays on.
    const std::optional<Route> next = route(game.state);
    if (!next) return;
    // Silence comes before the sound, or it would cut off the sound that the route asks for.
    if (next->silence) game.stop_all_sounds();
    if (next->sound) game.play(*next->sound);
    // This must precede `go`, which clears the overlay, and the iris with it, if the next scene
    // does not hold one.
    if (!next->overlay_runs_on) iris.stop();
    game.go(next->scene, next->label, next->playhead);
}

} // namespace

bool holds_overlay(SceneId scene) {
    return scene == SceneId::map || scene == SceneId::game || scene == SceneId::yard || scene == SceneId::house ||
           scene == SceneId::bucket;
}

void wire_overlay(Game& game) {
    game.stage.on_picture(overlay_clip, death_picture, [&game](Node&) {
        if (game.state.play.canexit == CanExit::dead) game.go(SceneId::dead);
    });
    game.stage.on_picture(overlay_clip, teardown_picture, [&game](Node&) { game.state.play.unloadall = true; });
    game.stage.on_picture(overlay_clip, routing_picture, [&game](Node& iris) { ask_router(game, iris); });
}

void open_overlay(Game& game, Opening opening) {
    hide_waiting_screen(game);
    if (Node* iris = game.iris()) iris->play(static_cast<int>(opening));
}

void close_overlay(Game& game) {
    if (Node* iris = game.iris()) iris->play("closeup");
}

void show_waiting_screen(Game& game) {
    hide_waiting_screen(game);
    Node& waiting = game.front().add("WaitingScreen").set_name("waiting");
    // Going to the same scene starts it from step 1 and clears the front layer, so this screen
    // vanishes too.
    waiting["retrybutton"].on_click([&game] { game.go(game.scene_id()); });
}

void set_waiting_text(Game& game, std::string text) {
    if (Node* loadtext = game.front().find("waiting.loadtext")) loadtext->set_text(std::move(text));
}

void hide_waiting_screen(Game& game) {
    if (Node* waiting = game.front().find("waiting")) waiting->remove();
}

} // namespace vandrel
