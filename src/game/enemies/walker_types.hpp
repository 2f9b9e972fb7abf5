#pragma once

#include "game/enemies/enemy.hpp"

namespace vandrel {

enum class WalkerShot { none, fireball, fire_patch, ice_patch, shock, web };
enum class WalkerElement { none, fire, ice };

// How a walker goes when it is beaten. One that is `flung` goes plainly unless the draw launches it.
enum class WalkerEnd { flung, plain, splits, blasts, crumbles, revives };

// What makes one type of walker differ from another.
struct WalkerType {
    int number = 0;
    int bonus_seconds = 0;
    int basescore = 0;
    int power = 0;
    double speed = 2;
    double smarts = 0;
    // 0 for those that do not bleed.
    int bloodtype = 1;
    int maxdrops = 0;
    DropKind droptype = DropKind::tier1;
    Roll health;

    WalkerShot shot = WalkerShot::none;
    Roll shoottimer;
    int firestyle = 0;
    Status touch = Status::none;
    WalkerElement element = WalkerElement::none;
    WalkerEnd end = WalkerEnd::flung;
    double flipprob = 0.15;
    // Rain leaves it one point of health.
    bool doused = false;
    // It has pictures for running.
    bool funguy = false;
    // A fatal blow sends it sliding.
    bool slides = true;
};

// A type without a row has no health, and so comes out only at night.
WalkerType walker_type(int number);

// What the ghost spell leaves of a type.
WalkerType ghost_of(const WalkerType& living);

} // namespace vandrel
