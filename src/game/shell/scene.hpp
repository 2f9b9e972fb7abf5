#pragma once

#include "engine/node.hpp"

#include <functional>
#include <string_view>
#include <vector>

namespace vandrel {

class Game;

enum class SceneId {
    preloader,
    bulk_code,
    android,
    map,
    game,
    yard,
    house,
    bucket,
    topscores,
    inn,
    boom,
    dead,
    portal,
    intro1,
    intro2,
    intro3,
    editor,
};

inline constexpr int scene_count = static_cast<int>(SceneId::editor) + 1;

// "BULK CODE", "MAP" and so on.
std::string_view scene_name(SceneId scene);

enum class Playhead { playing, stopped };

// A run of steps, one a tick while it plays. Its layout is a clip that shows the picture of the step's number.
// When the scene is left, its nodes, loops, key handler and requests go with it.
class Scene {
public:
    struct Cue {
        int step;
        std::string_view label;
        // Runs each time the step is reached or jumped to.
        std::function<void()> action;
    };

    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    virtual ~Scene() = default;

    int step() const { return step_; }
    bool playing() const { return playing_; }
    // Whether the scene stands on the step with this label.
    bool at(std::string_view label) const { return step_ == step_of(label); }

    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    // Jumps, runs the step's action at once, and plays on from the next tick or rests there.
    void play(std::string_view label) { go(step_of(label), Playhead::playing); }
    void show(std::string_view label) { go(step_of(label), Playhead::stopped); }

protected:
    // The layout is made after the constructor has run, so nodes are set up in cues.
    Scene(Game& game, std::string_view layout, std::vector<Cue> cues);

    Game& game;

private:
    friend class Game;

    int step_of(std::string_view label) const;
    void go(int step, Playhead playhead);
    void advance();

    std::string_view layout_;
    std::vector<Cue> cues_;
    int step_ = 0;
    bool playing_ = false;
    long moved_on_tick_ = 0;
    bool left_ = false;
};

} // namespace vandrel
