/*
 * Turns keys or a finger on the disc into a direction. Listeners record the raw input as it
 * happens, in state.keys or in moving and the node controlsensor. key_steering and disc_steering
 * read that record when asked, and steer writes the outcome to the action. Each listener has a
 * counterpart that unhooks it and lets go of whatever was held.
 */
#include "game/play/steering.hpp"

namespace vandrel {
namespace {

// D is the special, so only A and W double for arrows.
constexpr std::pair<Key, bool KeyState::*> key_flags[] = {
    {Key::left, &KeyState::leftArrow}, {Key::a, &KeyState::leftArrow},      {Key::up, &KeyState::upArrow},
    {Key::w, &KeyState::upArrow},      {Key::right, &KeyState::rightArrow}, {Key::down, &KeyState::downArrow},
    {Key::space, &KeyState::spaceBar}, {Key::f, &KeyState::Fkey},           {Key::d, &KeyState::Dkey},
    {Key::r, &KeyState::Rkey},         {Key::shift, &KeyState::Shiftkey},
};

Steering steering_of(bool left, bool right, bool up, bool down) {
    Steering steering;
    if (left || right) steering.lr = left ? Direction::left : Direction::right;
    if (up || down) steering.ud = up ? Direction::up : Direction::down;
    return steering;
}

} // namespace

bool uses_keys(const GameState& state) {
    return state.platform.oncomputer || state.platform.onwebsite;
}

void listen_to_keys(Game& game) {
    game.stage.input().on_key([&game](Key pressed, bool down) {
        for (const auto& [key, flag] : key_flags) {
            if (key == pressed) game.state.keys.*flag = down;
        }
    });
}

void ignore_keys(Game& game) {
    game.stage.input().on_key({});
    // No key-up can arrive once the handler is gone, so a key still held would otherwise stay
    // down.
    game.state.keys = {};
}

void listen_to_disc(Game& game) {
    // The handlers share this id, and their copies of the pointer keep it alive after this
    // function returns.
    const auto finger = std::make_shared<int>();
    const auto follow = [&game, finger](const Pointer& pointer) {
        if (pointer.id != *finger) return;
        game.state.action.moving = true;
        game["controlsensor"].move_to(game.screen().from_stage(pointer.at));
    };
    game["controldisc"]
        .on_press([finger, follow](const Pointer& pointer) {
            *finger = pointer.id;
            // Must come after the id is stored, since follow drops a pointer that is not the
            // current finger.
            follow(pointer);
        })
        .on_drag(follow)
        .on_release([&game, finger](const Pointer& pointer) {
            if (pointer.id == *finger) game.state.action.moving = false;
        });
}

void ignore_disc(Game& game) {
    game["controldisc"].on_press({}).on_drag({}).on_release({});
    game.state.action.moving = false;
}

Steering key_steering(const KeyState& keys) {
    return steering_of(keys.leftArrow, keys.rightArrow, keys.upArrow, keys.downArrow);
}

Steering disc_steering(const Game& game) {
    // The sensor stays where the finger left it, so its place counts only while the disc is held.
    if (!game.state.action.moving) return {};
    const Node& disc = game["controldisc"];
    const auto on = [&, finger = game["controlsensor"].position()](const char* zone) {
        return disc[zone].hits(finger);
    };
    return steering_of(on("leftbutton"), on("rightbutton"), on("upbutton"), on("downbutton"));
}

void steer(GameState& state, Steering steering) {
    using enum Direction;
    // The swapped flags turn left into right and up into down; off sets neither flag and stays
    // off.
    if (state.status.drunk)
        steering = steering_of(steering.lr == right, steering.lr == left, steering.ud == down, steering.ud == up);
    state.action.movinglr = steering.lr;
    state.action.movingud = steering.ud;
}

} // namespace vandrel
