#pragma once

#include "engine/geometry.hpp"

#include <string>

namespace vandrel {

// A letter's key has the value of its capital; `letter_key` makes those that have no name here.
enum class Key {
    none,
    left,
    right,
    up,
    down,
    space,
    shift,
    enter,
    tab,
    backspace,
    erase,
    home,
    end,
    a = 'A',
    d = 'D',
    f = 'F',
    r = 'R',
    s = 'S',
    w = 'W',
};

constexpr Key letter_key(char letter) {
    return static_cast<Key>(letter >= 'a' ? letter - 'a' + 'A' : letter);
}

// What a platform reports between two ticks.
struct InputEvent {
    enum class Kind {
        pointer_down,
        pointer_move,
        pointer_up,
        // A repeat of a held key reaches only the text field being edited.
        key_down,
        key_up,
        // Typed or pasted UTF-8.
        text,
        // The window lost the focus: every held key and finger is let go.
        focus_lost,
    };

    static constexpr int mouse = 0;

    Kind kind = Kind::pointer_move;
    // The mouse, or any other number for a finger.
    int pointer = mouse;
    // In stage points.
    Point at;
    Key key = Key::none;
    std::string text;
};

// What a node's pointer handlers are told.
struct Pointer {
    int id = InputEvent::mouse;
    Point at;
};

} // namespace vandrel
