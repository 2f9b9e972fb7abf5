/*
 * Keeps the tree of nodes: makes, names, orders, files and removes children, and holds their
 * handlers and actors. Removal has two stages: the whole branch is marked and stopped at once, but
 * it is destroyed only in a later sweep, so pointers to it hold until then. The parent owns each
 * child in one list and also keeps it as placed by the picture, loose, or filed in a grid; these
 * must agree. One counter on the stage numbers new nodes and also decides which added child is in
 * front.
 */
#include "engine/node.hpp"

#include "engine/grid_index.hpp"
#include "engine/stage.hpp"
#include "engine/text_field.hpp"

#include <algorithm>

namespace vandrel {

NodeRef::NodeRef(Node& node) {
    // All references to a node share this one link. The destructor clears it, so those that
    // outlive the node find nothing.
    if (!node.link_) node.link_ = std::make_shared<Node*>(&node);
    link_ = node.link_;
}

Node* NodeRef::get() const {
    // A removed node counts as gone here even before it is destroyed.
    return link_ && *link_ && !(*link_)->removed() ? *link_ : nullptr;
}

Node::Node(Stage& stage, Node* parent, const Clip* clip)
    : stage_(stage), parent_(parent), clip_(clip), serial_(++stage.serials_), depth_(serial_) {
    passive = clip && clip->passive;
    // A child made under a removed parent is removed from the start, and one under a still parent
    // is still.
    removed_ = parent && parent->removed_;
    still_ = parent && parent->still_;
}

Node::~Node() {
    // The actor goes first, while the node it was made for is whole.
    actor_.reset();
    set_playing(false);
    if (link_) *link_ = nullptr;
}

Node& Node::move_to(Point at) {
    x = at.x;
    y = at.y;
    // Code that writes x or y directly does not come through here, so a fixed node would stay
    // filed at its old place.
    refile();
    return *this;
}

Node& Node::set_scale(double scale) {
    scale_x = scale_y = scale;
    refile();
    return *this;
}

Node& Node::make_child(const Clip* clip) {
    return *owned_.emplace_back(new Node(stage_, this, clip));
}

Node& Node::add(std::string_view clip, Point at) {
    return add(stage_.library().clip(clip), std::nullopt, at);
}

Node& Node::add(std::string_view clip, int picture, Point at) {
    return add(stage_.library().clip(clip), picture, at);
}

Node& Node::add(const Clip& clip, std::optional<int> picture, Point at) {
    // The child has its position and is in the list before it is built and announced.
    Node& child = make_child(&clip).move_to(at);
    loose_.push_back(&child);
    child.build(picture);
    child.announce();
    return child;
}

Node& Node::add_still(std::string_view clip, int picture, Point at) {
    // A new node copies this flag from its parent, so the parent is marked just while the child is
    // made.
    const bool own = std::exchange(still_, true);
    Node& child = add(clip, picture, at);
    still_ = own;
    return child;
}

void Node::remove() {
    if (removed_ || !parent_) return;
    retire();
    // The name is free at once, though the node itself waits for the sweep.
    std::erase(parent_->named_, this);
    stage_.to_sweep_.emplace_back(*parent_);
}

void Node::retire() {
    removed_ = true;
    set_playing(false);
    if (actor_) actor_->sleep();
    // The whole branch is marked, so a reference to any node deep inside it also turns empty.
    for (const auto& child : owned_) child->retire();
}

// Destroys the children that were removed.
void Node::sweep() {
    // The plain pointers and the grid entries must go before the owning list frees the nodes, or
    // they would dangle.
    std::erase_if(placed_, [](const Placed& placed) { return placed.node->removed_; });
    std::erase_if(loose_, [](const Node* child) { return child->removed_; });
    for (const auto& child : owned_) {
        if (child->removed_ && child->filed_at_) fixed_->erase(child.get(), *child->filed_at_);
    }
    std::erase_if(owned_, [](const auto& child) { return child->removed_; });
}

void Node::clear() {
    // Works on a copy of the list. Children that the picture placed are kept.
    for (Node* child : children()) {
        const auto is_child = [child](const Placed& placed) { return placed.node == child; };
        if (std::none_of(placed_.begin(), placed_.end(), is_child)) child->remove();
    }
}

Node& Node::echo(Node& source) {
    // Held as a reference that empties itself, so the source may be removed first.
    echoed_ = source;
    return *this;
}

void Node::bring_to_front() {
    // The next number is higher than any handed out, which puts this node in front of its added
    // siblings.
    depth_ = ++stage_.serials_;
}

Node& Node::fix() {
    // Only a loose child can be fixed. One that is placed or already fixed is left as it is.
    const auto loose = std::find(parent_->loose_.rbegin(), parent_->loose_.rend(), this);
    if (loose == parent_->loose_.rend()) return *this;
    // The base of a reverse iterator lies one past its element, so it is stepped once to erase the
    // right one.
    parent_->loose_.erase(std::next(loose).base());
    if (!parent_->fixed_) parent_->fixed_ = std::make_unique<GridIndex>();
    // Marks the node as filed, since refile does nothing without a box. The real box replaces this
    // one at once.
    filed_at_ = Rect{};
    refile();
    return *this;
}

void Node::refile() {
    if (!filed_at_) return;
    // Filed at full size at least, so that one shrunk out of sight is still found when it grows back.
    const Rect extent = clip_->extent(picture_);
    const Rect box = transform().apply(extent).united(Transform::placed({x, y}).apply(extent)).grown(1);
    if (box == *filed_at_) return;
    // The grid is given the old box to find the entry, so the stored box must match what was last
    // inserted.
    parent_->fixed_->erase(this, *filed_at_);
    parent_->fixed_->insert(this, box);
    filed_at_ = box;
}

std::vector<Node*> Node::added_in(const Rect& local) const {
    // Loose children come in wherever they stand; the box narrows down the fixed ones only.
    // Removed children may still be among them until the sweep.
    std::vector<Node*> found = loose_;
    if (fixed_) fixed_->collect(local, found);
    std::sort(found.begin(), found.end(), [](const Node* a, const Node* b) { return a->depth_ < b->depth_; });
    return found;
}

std::vector<Node*> Node::children() const {
    std::vector<Node*> all;
    children(all);
    return all;
}

void Node::children(std::vector<Node*>& into) const {
    into.clear();
    for (const Placed& placed : placed_) into.push_back(placed.node);
    const auto added = static_cast<std::ptrdiff_t>(into.size());
    into.insert(into.end(), loose_.begin(), loose_.end());
    for (const auto& child : owned_) {
        if (child->filed_at_) into.push_back(child.get());
    }
    // Only the added part is sorted. Placed children keep the picture's order and stay behind.
    std::sort(into.begin() + added, into.end(), [](const Node* a, const Node* b) { return a->depth_ < b->depth_; });
    std::erase_if(into, [](const Node* child) { return child->removed_; });
}

Node* Node::find(std::string_view path) const {
    const std::string_view first = path.substr(0, path.find('.'));
    for (Node* child : named_) {
        if (child->name_ == first)
            return first.size() == path.size() ? child : child->find(path.substr(first.size() + 1));
    }
    return nullptr;
}

Node& Node::operator[](std::string_view path) const {
    if (Node* found = find(path)) return *found;
    throw ArtError("picture " + std::to_string(picture_) + " of '" + std::string(clip_name()) + "' has no child '" +
                   std::string(path) + "'");
}

Node& Node::set_name(std::string name) {
    name_ = std::move(name);
    // Drops this node's own earlier entry too. A sibling that loses the name stays in the tree but
    // can no longer be found by it.
    std::erase_if(parent_->named_, [this](const Node* other) { return other == this || other->name_ == name_; });
    // A removed child is not listed under a living parent, but in a branch removed as a whole
    // names still work.
    if (!removed_ || parent_->removed_) parent_->named_.push_back(this);
    return *this;
}

Node& Node::set_look(std::string_view look, int picture) {
    const auto known =
        std::find_if(looks_.begin(), looks_.end(), [&](const auto& other) { return other.first == look; });
    // A look has one entry, so choosing again replaces the number.
    if (known != looks_.end()) known->second = picture;
    else looks_.emplace_back(look, picture);
    return *this;
}

TextField& Node::any_field() const {
    if (!field_) throw ArtError("'" + name_ + "' is not a text field");
    return *field_;
}

const std::string& Node::text() const {
    return any_field().text();
}

Node& Node::set_text(std::string text) {
    any_field().set_text(std::move(text));
    return *this;
}

Node::Handlers& Node::handlers() {
    // Made on first use, so a node that takes no input carries only an empty pointer.
    if (!handlers_) handlers_ = std::make_unique<Handlers>();
    return *handlers_;
}

Node& Node::on_click(std::function<void()> handler) {
    handlers().click = std::move(handler);
    return *this;
}

Node& Node::on_press(PointerHandler handler) {
    handlers().press = std::move(handler);
    return *this;
}

Node& Node::on_drag(PointerHandler handler) {
    handlers().drag = std::move(handler);
    return *this;
}

Node& Node::on_release(PointerHandler handler) {
    handlers().release = std::move(handler);
    return *this;
}

Actor& Node::adopt(std::unique_ptr<Actor> actor) {
    if (actor_) throw std::logic_error("'" + std::string(clip_name()) + "' has an actor already");
    actor_ = std::move(actor);
    // The node was retired before this actor came, so the actor must be put to sleep here.
    if (removed_) actor_->sleep();
    return *actor_;
}

Actor& Node::any_actor() const {
    if (!actor_) throw std::logic_error("'" + std::string(clip_name()) + "' has no actor");
    return *actor_;
}

} // namespace vandrel
