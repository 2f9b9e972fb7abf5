/*
 * Keeps each awake actor listed with its node's stage under a serial fixed at birth, so one that
 * sleeps and wakes returns to its old place in its phase.
 */
#include "engine/actor.hpp"

#include "engine/stage.hpp"

namespace vandrel {

Actor::Actor(Node& node, Phase phase) : node(node), phase_(phase), serial_(++node.stage().serials_) {
    wake();
}

Actor::~Actor() {
    // The stage holds a bare pointer to the actor, which must not stay behind.
    sleep();
}

void Actor::sleep() {
    if (awake_) node.stage().actors_[static_cast<std::size_t>(phase_)].erase(serial_);
    awake_ = false;
}

void Actor::wake() {
    if (awake_ || node.removed()) return;
    awake_ = true;
    woke_on_tick_ = node.stage().ticks();
    node.stage().actors_[static_cast<std::size_t>(phase_)].emplace(serial_, this);
}

} // namespace vandrel
