#pragma once

#include "engine/node.hpp"

namespace vandrel {

// Lets a long page follow the finger up and down behind an opening in its parent. There is no momentum.
class DragScroller {
public:
    // Takes a page, which may go from `highest` down to `lowest`, and puts it at `y`.
    void take(Node& page, Rect opening, double lowest, double highest, double y);

    // Moves the page with the finger. True on the tick that ends a press short enough to be a tap.
    bool tick();

    // Where the finger last was, in the parent's coordinates.
    Point finger() const { return followed_; }

private:
    enum class Touch { idle, pressed, released };

    void scroll_to(double y);

    NodeRef page_;
    Rect opening_;
    double lowest_ = 0;
    double highest_ = 0;

    Touch touchdown_ = Touch::idle;
    int touchdowntimer_ = 0;
    Point pointer_;
    Point followed_;
};

} // namespace vandrel
