/*
 * Drags `builderzone` by one remembered pointer: a press in scroll mode takes hold, moves merely
 * update `drag_`, and tick shifts the zone.
 */
#include "game/yard/builder_window.hpp"

namespace vandrel {

BuilderWindow::BuilderWindow(Node& node, Game& game) : GameActor(node, game) {
    node["builderzone"]
        .on_press([this](const Pointer& pointer) { postdown(pointer); })
        .on_drag([this](const Pointer& pointer) {
            if (drag_ && drag_->id == pointer.id) drag_ = pointer;
        })
        .on_release([this](const Pointer& pointer) {
            if (drag_ && drag_->id == pointer.id) drag_.reset();
        });
}

void BuilderWindow::tick() {
    if (!drag_) return;
    const Point now = node.from_stage(drag_->at);
    Node& zone = node["builderzone"];
    // start_ takes the new place as the old one is read: from 100 to 130 the zone moves by 30, and
    // the next tick measures from 130.
    zone.move_to(zone.position() + now - std::exchange(start_, now));
}

void BuilderWindow::postdown(const Pointer& pointer) {
    if (state.editor.buildmode != BuildMode::scroll) return;
    drag_ = pointer;
    start_ = node.from_stage(pointer.at);
}

} // namespace vandrel
