#pragma once

#include "engine/random.hpp"
#include "engine/stage.hpp"
#include "game/shell/operations.hpp"
#include "game/shell/scene.hpp"
#include "game/shell/sounds.hpp"
#include "game/shell/state.hpp"
#include "game/shell/web.hpp"

namespace vandrel {

// The whole game: its state, its stage and its ports. Given a seed, a clock, input and replies, every run is the same.
class Game {
public:
    Game(const Library& library, Ports ports, Settings settings);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    ~Game();

    Settings settings;
    const Ports ports;
    GameState state;
    Random random;
    Operations ops;
    Web web;
    Stage stage;

    // For the platform

    // Queues an event for the start of the next tick.
    void input(InputEvent event) { input_.push_back(std::move(event)); }
    void tick();
    void resize(int width, int height);
    DrawList draw() const { return stage.draw(); }
    void draw(DrawList& into) const { stage.draw(into); }

    // Scenes

    // Leaves the scene for a fresh one, at its first step or a label. That step's action runs at once.
    void go(SceneId scene, std::string_view label = {}, Playhead playhead = Playhead::playing);
    SceneId scene_id() const { return scene_id_; }
    Scene& scene() const { return *scene_; }

    // Nodes, back to front

    // The scene's layout. Moving it slides or shakes the picture and changes no hit test.
    Node& screen() const;
    // A node of the scene's layout, by its path: game["ground.walls"].
    Node& operator[](std::string_view path) const { return screen()[path]; }
    // The overlay, in the five scenes that share it.
    Node* iris() const { return overlay_.find("iris"); }
    // What the scene shows above the overlay.
    Node& front() const { return front_; }
    // Notices that stay where they are during the pause slide, and outlast the scene.
    Node& notices() const { return notices_; }

    // Loops

    // Runs a function on every tick from the next on, until it is detached or the scene is left. Attaching it twice
    // runs it once.
    void attach(Operation loop, Phase phase = Phase::loops);
    void detach(Operation loop);
    bool attached(Operation loop) const;

    // Sound

    // Only the map's music loops.
    Audio::Channel play(Sound sound);
    void stop_all_sounds() { ports.audio.stop_all(); }
    // Hears every sound of the bank that is played.
    std::function<void(Sound)> on_sound;

    // Wiring

    template <typename T>
    void add_scene(SceneId scene) {
        makers_[static_cast<std::size_t>(scene)] = [](Game& game) -> std::unique_ptr<Scene> {
            return std::make_unique<T>(game);
        };
    }

    // Gives every node of a clip, whoever makes or places it, an actor made as T(node, game, arguments...).
    template <typename T, typename... Arguments>
    void bind(std::string_view clip, Arguments... arguments) {
        stage.on_made(clip, [this, arguments...](Node& node) { node.attach<T>(*this, arguments...); });
    }

private:
    struct Loop {
        Operation run;
        Phase phase;
        long attached_on_tick;
    };

    void leave_scene();
    void run_loops(Phase phase);

    Node& scenery_;
    Node& overlay_;
    Node& front_;
    Node& notices_;
    NodeRef screen_;

    std::array<std::unique_ptr<Scene> (*)(Game&), scene_count> makers_{};
    SceneId scene_id_ = SceneId::preloader;
    std::unique_ptr<Scene> scene_;
    // A scene that was left may still be running the action that left it.
    std::vector<std::unique_ptr<Scene>> left_scenes_;
    std::vector<Loop> loops_;
    std::vector<InputEvent> input_;
};

// An actor that takes part in the game.
class GameActor : public Actor {
public:
    GameActor(Node& node, Game& game, Phase phase = Phase::objects)
        : Actor(node, phase), game(game), state(game.state) {}

protected:
    Game& game;
    GameState& state;
};

} // namespace vandrel
