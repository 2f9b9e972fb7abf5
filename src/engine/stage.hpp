#pragma once

#include "engine/actor.hpp"
#include "engine/draw_list.hpp"
#include "engine/input_router.hpp"
#include "engine/library.hpp"
#include "engine/node.hpp"

#include <array>
#include <map>

namespace vandrel {

// The display tree, with everything that moves it: playing clips, actors and input.
class Stage {
public:
    using Hook = std::function<void(Node&)>;

    explicit Stage(const Library& library);
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;
    ~Stage();

    const Library& library() const { return library_; }
    Node& root() const { return *root_; }
    InputRouter& input() { return input_; }
    const InputRouter& input() const { return input_; }
    long ticks() const { return ticks_; }

    // The part of the stage that the window shows.
    Rect view{0, 0, stage_width, stage_height};

    // Runs for every new node of a clip, or of a template's clips, once its first picture is in place.
    void on_made(std::string_view clip, Hook hook);
    // Runs whenever a node of a clip reaches a picture.
    void on_picture(std::string_view clip, int picture, Hook hook);

    // A clip's `sound` line was reached.
    std::function<void(std::string_view name)> on_sound;
    // Code asked for a label that the clip lacks; the clip stays where it is.
    std::function<void(const Node&, std::string_view label)> on_unknown_label;

    // The parts of a tick, in their order.
    void begin_tick() { ++ticks_; }
    void advance_clips();
    void run_actors(Phase phase);
    void destroy_removed();

    DrawList draw() const;
    // The same, into a list kept from frame to frame.
    void draw(DrawList& into) const;

private:
    friend class Actor;
    friend class Node;

    struct Binding {
        Hook made;
        std::multimap<int, Hook> pictures;
    };

    const Binding* binding(const Node& node) const;

    const Library& library_;
    long ticks_ = 0;
    long serials_ = 0;
    std::map<std::string, Binding, std::less<>> bindings_;
    std::map<long, Node*> playing_;
    std::array<std::map<long, Actor*>, phase_count> actors_;
    std::vector<NodeRef> to_sweep_;
    InputRouter input_{*this};
    std::unique_ptr<Node> root_;
};

} // namespace vandrel
