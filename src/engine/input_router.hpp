#pragma once

#include "engine/node.hpp"

namespace vandrel {

// Takes the platform's events to the nodes, the text field being edited and the key handler.
class InputRouter {
public:
    using KeyHandler = std::function<void(Key key, bool down)>;

    explicit InputRouter(Stage& stage) : stage_(stage) {}

    void handle(const InputEvent& event);

    // Hears each key go down and up once, however long it is held. A field being edited keeps all but Enter.
    void on_key(KeyHandler handler) { on_key_ = std::move(handler); }

    // Where the mouse or a finger was last seen, in stage points.
    Point pointer() const { return pointer_; }
    bool pressing(const Node& node) const;

    // The text field being edited, if any.
    Node* focus() const { return focus_.get(); }
    void set_focus(Node* field);
    // The text field that a press there would start to edit, if any.
    Node* field_at(Point at) const;

private:
    struct Press {
        Pointer pointer;
        // What was pressed, then each of its containers.
        std::vector<NodeRef> chain;
    };

    std::vector<NodeRef> chain_at(Point at) const;
    static void tell(std::vector<NodeRef> chain, Node::PointerHandler Node::Handlers::*which, Pointer pointer);
    void press(Pointer pointer);
    void drag(Pointer pointer);
    void release(Pointer pointer, bool may_click);
    void key_down(Key key);
    void key_up(Key key);
    void focus_next();
    void let_go();

    Stage& stage_;
    KeyHandler on_key_;
    Point pointer_;
    std::vector<Press> presses_;
    std::vector<Key> held_;
    NodeRef focus_;
};

} // namespace vandrel
