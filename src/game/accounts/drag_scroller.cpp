/*
 * Pointer callbacks on the page only note the touch and its position. The moving is done in
 * tick(), which shifts the page by the distance since its last call and crops it to the opening.
 */
#include "game/accounts/drag_scroller.hpp"

#include <algorithm>

namespace vandrel {
namespace {

// A press that lasts this many ticks is a drag.
constexpr int drag_ticks = 5;

} // namespace

void DragScroller::take(Node& page, Rect opening, double lowest, double highest, double y) {
    page_ = page;
    opening_ = opening;
    lowest_ = lowest;
    highest_ = highest;
    touchdown_ = Touch::idle;
    scroll_to(y);

    // The page needs a parent before this call, and the callbacks keep a reference to that parent.
    const Node& parent = *page.parent();
    page.on_press([this, &parent](const Pointer& pointer) {
        pointer_ = followed_ = parent.from_stage(pointer.at);
        touchdown_ = Touch::pressed;
        touchdowntimer_ = drag_ticks;
    });
    page.on_drag([this, &parent](const Pointer& pointer) { pointer_ = parent.from_stage(pointer.at); });
    page.on_release([this](const Pointer&) { touchdown_ = Touch::released; });
}

bool DragScroller::tick() {
    if (!page_ || touchdown_ == Touch::idle) return false;
    if (touchdown_ == Touch::released) {
        touchdown_ = Touch::idle;
        // The timer starts at 5 and drops by one per call while pressed, so a release after four
        // such calls leaves 1 and is a tap, while after five it leaves 0 and is not.
        return touchdowntimer_ > 0;
    }
    --touchdowntimer_;
    scroll_to(page_->y + pointer_.y - followed_.y);
    followed_ = pointer_;
    return false;
}

void DragScroller::scroll_to(double y) {
    page_->y = std::clamp(y, lowest_, highest_);
    // The crop moves against the page, so the visible part stays put in the parent: with the
    // opening at y 100 and the page at -50, the crop starts at 150.
    page_->crop = Rect{opening_.x - page_->x, opening_.y - page_->y, opening_.width, opening_.height};
}

} // namespace vandrel
