#pragma once

#include "engine/node.hpp"

namespace vandrel {

// When in a tick an actor or a loop runs. Within a phase the oldest goes first.
enum class Phase { objects, knight, controls, loops, last };

inline constexpr int phase_count = static_cast<int>(Phase::last) + 1;

// The behaviour of one node, which owns it. It first ticks on the tick after the one that made it.
class Actor {
public:
    explicit Actor(Node& node, Phase phase = Phase::objects);
    Actor(const Actor&) = delete;
    Actor& operator=(const Actor&) = delete;
    virtual ~Actor();

    // An actor with nothing to do on ticks sleeps from its first.
    virtual void tick() { sleep(); }
    // The node has reached a picture, by playing or by a jump; its children are in place.
    virtual void entered(int /*picture*/) {}

    // Stops and resumes the ticks. Picture hooks and input handlers go on meanwhile.
    void sleep();
    void wake();

protected:
    Node& node;

private:
    friend class Stage;

    const Phase phase_;
    const long serial_;
    long woke_on_tick_ = 0;
    bool awake_ = false;
};

} // namespace vandrel
