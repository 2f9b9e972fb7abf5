#include "game/shell/game.hpp"

#include "game/shell/overlay.hpp"

#include <algorithm>

namespace vandrel {
namespace {

Sound sound_named(std::string_view name) {
    for (const Sound sound : all_sounds()) {
        if (sound_name(sound) == name) return sound;
    }
    throw ArtError("there is no sound '" + std::string(name) + "'");
}

// A key or a finger that went down since the last tick may come up before the next. Held keys and the touch controls
// are read once a tick, so its going up waits for the next tick, with all behind it: a tap holds for one tick and is
// never lost. The mouse's clicks act within their tick, so a click on the touch controls (a desktop played as a touch
// screen) holds them only if it lasts a tick.
bool lets_go_of(const InputEvent& event, const InputEvent& earlier) {
    using Kind = InputEvent::Kind;
    if (event.kind == Kind::key_up) return earlier.kind == Kind::key_down && earlier.key == event.key;
    return event.kind == Kind::pointer_up && event.pointer != InputEvent::mouse && earlier.kind == Kind::pointer_down &&
           earlier.pointer == event.pointer;
}

std::vector<InputEvent> take_due_input(std::vector<InputEvent>& queue) {
    std::vector<InputEvent> due;
    for (const InputEvent& event : queue) {
        if (std::any_of(due.begin(), due.end(), [&](const InputEvent& earlier) { return lets_go_of(event, earlier); }))
            break;
        due.push_back(event);
    }
    queue.erase(queue.begin(), queue.begin() + std::ssize(due));
    return due;
}

} // namespace

Game::Game(const Library& library, Ports ports, Settings settings)
    : settings(std::move(settings)), ports(ports), random(this->settings.seed), web(ports.http, this->settings),
      stage(library), scenery_(stage.root().add("Layer")), overlay_(stage.root().add("Layer")),
      front_(stage.root().add("Layer")), notices_(stage.root().add("Layer")) {
    notices_.passive = true;
    stage.on_sound = [this](std::string_view name) { play(sound_named(name)); };
    resize(this->settings.device.width, this->settings.device.height);
}

Game::~Game() = default;

void Game::resize(int width, int height) {
    settings.device.width = width;
    settings.device.height = height;
    stage.view = view_for(width, height);
}

void Game::tick() {
    stage.begin_tick();
    for (const InputEvent& event : take_due_input(input_)) stage.input().handle(event);
    web.poll();

    scene_->advance();
    stage.advance_clips();
    --state.account.postpause;
    for (const Phase phase : {Phase::objects, Phase::knight, Phase::controls, Phase::loops, Phase::last}) {
        stage.run_actors(phase);
        run_loops(phase);
    }

    stage.destroy_removed();
    left_scenes_.clear();
}

void Game::go(SceneId scene, std::string_view label, Playhead playhead) {
    leave_scene();
    scene_id_ = scene;
    if (!holds_overlay(scene)) overlay_.clear();
    else if (!iris()) overlay_.add(overlay_clip).set_name("iris");

    scene_ = makers_[static_cast<std::size_t>(scene)](*this);
    const int step = scene_->step_of(label);
    screen_ = scenery_.add(scene_->layout_, step, {});
    screen_->screen_origin = true;
    scene_->go(step, playhead);
}

void Game::leave_scene() {
    if (!scene_) return;
    scene_->left_ = true;
    left_scenes_.push_back(std::move(scene_));
    scenery_.clear();
    front_.clear();
    for (Loop& loop : loops_) loop.run = nullptr;
    stage.input().on_key({});
    web.drop_scene_requests();
}

Node& Game::screen() const {
    // The layout's own actors ask for it while it is still being made.
    return screen_ ? *screen_ : *scenery_.children().back();
}

void Game::attach(Operation loop, Phase phase) {
    if (!attached(loop)) loops_.push_back({loop, phase, stage.ticks()});
}

void Game::detach(Operation loop) {
    for (Loop& other : loops_) {
        if (other.run == loop) other.run = nullptr;
    }
}

bool Game::attached(Operation loop) const {
    return std::any_of(loops_.begin(), loops_.end(), [loop](const Loop& other) { return other.run == loop; });
}

void Game::run_loops(Phase phase) {
    for (std::size_t i = 0; i < loops_.size(); ++i) {
        const Loop loop = loops_[i];
        if (loop.run && loop.phase == phase && loop.attached_on_tick != stage.ticks()) loop.run(*this);
    }
    std::erase_if(loops_, [](const Loop& loop) { return !loop.run; });
}

Audio::Channel Game::play(Sound sound) {
    if (on_sound) on_sound(sound);
    if (!is_music(sound)) return ports.audio.play_effect(sound_class(sound));
    ports.audio.play_music(sound_class(sound),
                           sound == Sound::introsong ? Audio::Repeat::once : Audio::Repeat::forever);
    return 0;
}

} // namespace vandrel
