/*
 * Sends each platform event to the nodes it concerns. A press records the chain from the node hit
 * up to the root, and later drags and the release go to that chain, wherever the pointer is by
 * then. Keys go to the focused text field or else to the key handler, with held_ keeping track of
 * what the handler was told. Handlers may change the stage or this router while they run, so the
 * state is brought up to date before they are called.
 */
#include "engine/input_router.hpp"

#include "engine/stage.hpp"
#include "engine/text_field.hpp"

#include <algorithm>

namespace vandrel {
namespace {

bool holds(const std::vector<NodeRef>& chain, const Node* node) {
    return std::any_of(chain.begin(), chain.end(), [node](const NodeRef& link) { return link.get() == node; });
}

// Lists a node before its children. An invisible or flat node hides its whole subtree from the
// search.
void collect_fields(Node& node, std::vector<Node*>& fields) {
    if (!node.visible || node.transform().flat()) return;
    if (node.field() && node.field()->editable()) fields.push_back(&node);
    for (Node* child : node.children()) collect_fields(*child, fields);
}

} // namespace

void InputRouter::handle(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    const Pointer pointer{event.pointer, event.at};
    switch (event.kind) {
    case Kind::pointer_down: return press(pointer);
    case Kind::pointer_move: return drag(pointer);
    case Kind::pointer_up: return release(pointer, true);
    case Kind::key_down: return key_down(event.key);
    case Kind::key_up: return key_up(event.key);
    case Kind::focus_lost: return let_go();
    case Kind::text:
        if (focus_) focus_->field()->insert(event.text);
        return;
    }
}

bool InputRouter::pressing(const Node& node) const {
    return std::any_of(presses_.begin(), presses_.end(), [&](const Press& press) { return holds(press.chain, &node); });
}

void InputRouter::set_focus(Node* field) {
    focus_ = field ? NodeRef(*field) : NodeRef();
}

// Only the picked node itself counts: a press on something lying over a field, or on a child of
// it, finds none.
Node* InputRouter::field_at(Point at) const {
    Node* node = stage_.root().pick(at);
    return node && node->field() && node->field()->editable() ? node : nullptr;
}

std::vector<NodeRef> InputRouter::chain_at(Point at) const {
    std::vector<NodeRef> chain;
    for (Node* node = stage_.root().pick(at); node; node = node->parent()) chain.emplace_back(*node);
    return chain;
}

// Takes its own copies, since a handler may replace itself or end the press.
void InputRouter::tell(std::vector<NodeRef> chain, Node::PointerHandler Node::Handlers::*which, Pointer pointer) {
    for (const NodeRef& node : chain) {
        // Tested at each step, since a handler nearer the front of the chain may have removed this
        // node.
        if (!node || !node->handlers_) continue;
        if (const Node::PointerHandler handler = *node->handlers_.*which) handler(pointer);
    }
}

void InputRouter::press(Pointer pointer) {
    // Ends a press with the same id whose release never came, without a click, so that presses_
    // holds one entry for each id.
    release(pointer, false);
    const std::vector<NodeRef> chain = chain_at(pointer.at);
    presses_.push_back({pointer, chain});

    // Set before the handlers run, so that a focus chosen by one of them stays. A press away from
    // any field ends the editing.
    set_focus(field_at(pointer.at));
    if (focus_) focus_->field()->point_at(focus_->from_stage(pointer.at).x, false);
    tell(chain, &Node::Handlers::press, pointer);
}

void InputRouter::drag(Pointer pointer) {
    // Kept even when nothing is pressed, so pointer() follows a mouse that only hovers.
    pointer_ = pointer.at;
    for (Press& press : presses_) {
        if (press.pointer.id != pointer.id) continue;
        press.pointer = pointer;
        // Only the press that began on the focused field moves within it; a second finger
        // elsewhere leaves it alone.
        if (focus_ && holds(press.chain, focus())) focus_->field()->point_at(focus_->from_stage(pointer.at).x, true);
        // Returns at once, because a handler may change presses_ and the loop could not go on over
        // it.
        return tell(press.chain, &Node::Handlers::drag, pointer);
    }
}

void InputRouter::release(Pointer pointer, bool may_click) {
    pointer_ = pointer.at;
    const auto press = std::find_if(presses_.begin(), presses_.end(),
                                    [&](const Press& other) { return other.pointer.id == pointer.id; });
    if (press == presses_.end()) return;
    // The chain is taken out and the press erased before any handler runs, so pressing() is
    // already false in them and a nested release finds nothing to end twice.
    const std::vector<NodeRef> pressed = std::move(press->chain);
    presses_.erase(press);

    // Looked up before the release handlers, which may move or hide nodes. Without may_click it
    // stays empty, and so nothing is clicked.
    const std::vector<NodeRef> under = may_click ? chain_at(pointer.at) : std::vector<NodeRef>();
    tell(pressed, &Node::Handlers::release, pointer);
    for (const NodeRef& node : pressed) {
        // Each node that was pressed and is still under the pointer gets its click. Pressing a
        // button and letting go elsewhere on its panel clicks the panel, not the button.
        if (!node || !node->handlers_ || !holds(under, node.get())) continue;
        if (const auto click = node->handlers_->click) click();
    }
}

void InputRouter::key_down(Key key) {
    if (key == Key::tab) return focus_next();
    // Such a key is not put in held_, so its key_up is not reported to the handler either. Repeats
    // pass through here, but stop at the check below when they are for the handler.
    if (focus_ && key != Key::enter) return focus_->field()->press(key);
    if (std::find(held_.begin(), held_.end(), key) != held_.end()) return;
    held_.push_back(key);
    if (const KeyHandler handler = on_key_) handler(key, true);
}

void InputRouter::key_up(Key key) {
    // Reports only keys whose going down was recorded. One pressed before a field took the focus
    // is still let go properly.
    if (std::erase(held_, key) == 0) return;
    if (const KeyHandler handler = on_key_) handler(key, false);
}

// The fields in view take turns in the order in which they are painted.
void InputRouter::focus_next() {
    std::vector<Node*> fields;
    collect_fields(stage_.root(), fields);
    std::erase_if(fields, [this](const Node* field) {
        return !field->stage_transform().apply(field->local_bounds()).overlaps(stage_.view);
    });
    if (fields.empty()) return;

    const auto current = std::find(fields.begin(), fields.end(), focus());
    // After the last field comes the first again, which is also where it starts when the focus is
    // on none of these.
    set_focus(current == fields.end() || current + 1 == fields.end() ? fields.front() : *(current + 1));
    focus_->field()->select_all();
}

// Each call takes its key or press off the list before telling anyone, so the loops move on.
// Presses end where they were last seen, without a click; the focused field stays focused.
void InputRouter::let_go() {
    while (!held_.empty()) key_up(held_.back());
    while (!presses_.empty()) release(presses_.back().pointer, false);
}

} // namespace vandrel
