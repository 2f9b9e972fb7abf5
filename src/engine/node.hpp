#pragma once

#include "engine/draw_list.hpp"
#include "engine/geometry.hpp"
#include "engine/input.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vandrel {

class Actor;
class GridIndex;
class Node;
class Stage;
class TextField;
struct Clip;
struct Layer;
struct Placement;

// Refers to a node for as long as it stays on the stage, and to nothing afterwards.
class NodeRef {
public:
    NodeRef() = default;
    NodeRef(Node& node);

    Node* get() const;
    Node* operator->() const { return get(); }
    Node& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    std::shared_ptr<Node*> link_;
};

// One thing on the stage: a clip at one of its pictures, or a text field. A node that is removed, by code or
// because its parent went to another picture, stays safe to touch until the tick ends.
class Node {
public:
    using PointerHandler = std::function<void(const Pointer&)>;

    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node();

    double x = 0;
    double y = 0;
    double scale_x = 1;
    double scale_y = 1;
    // Clockwise, in degrees.
    double rotation = 0;
    double alpha = 1;
    // A hidden node takes no presses, but box and point tests still find it.
    bool visible = true;
    // Lets presses through to what lies beneath.
    bool passive = false;
    // Screen points are measured from this node, so sliding or shaking it moves no hit test.
    bool screen_origin = false;
    Color tint;
    // Paints and takes presses only inside this box of its own coordinates.
    std::optional<Rect> crop;

    Point position() const { return {x, y}; }
    Node& move_to(Point at);
    Node& set_scale(double scale);

    // The tree

    // Makes a clip in front of the other children: playing from its start, or resting on a picture.
    Node& add(std::string_view clip, Point at = {});
    Node& add(std::string_view clip, int picture, Point at);
    // Shows a picture of a clip without its life: nothing in it plays, runs a hook or gets an actor.
    Node& add_still(std::string_view clip, int picture, Point at);
    void remove();
    // Removes the children that code added.
    void clear();
    // Draws another node in its own stead, as that node would be drawn were it one of this one's siblings, so that a
    // figure of one layer can be shown in front of another. While the other is on the stage nothing of this node's own
    // is drawn; an echo met inside an echo draws nothing.
    Node& echo(Node& source);
    Node* echoed() const { return echoed_.get(); }
    void bring_to_front();
    bool removed() const { return removed_; }
    // Promises that this added node stays where it is, so that its parent can find it by place: it then costs
    // nothing while out of view. It may still change its picture, fade, hide or be removed, and
    // `move_to` and `set_scale` file it anew.
    Node& fix();

    // A descendant by a path of names such as "ground.walls". The brackets throw an ArtError when there is none.
    Node& operator[](std::string_view path) const;
    Node* find(std::string_view path) const;
    // Takes the name from any sibling that has it.
    Node& set_name(std::string name);
    const std::string& name() const { return name_; }
    Node* parent() const { return parent_; }
    Stage& stage() const { return stage_; }
    // Back to front.
    std::vector<Node*> children() const;
    // The same, into a list that the caller keeps, so that nothing is allocated once it has grown.
    void children(std::vector<Node*>& into) const;

    // Pictures. Numbers clamp to the first and last; going to the picture on show changes only whether it plays.

    std::string_view clip_name() const;
    int picture() const { return picture_; }
    int pictures() const;
    bool playing() const { return playing_; }
    bool has_label(std::string_view label) const;
    // Goes to a picture and rests there.
    Node& show(int picture);
    Node& show(std::string_view label);
    // Goes to a picture and plays on from the next tick.
    Node& play(int picture);
    Node& play(std::string_view label);
    Node& play();
    Node& stop();
    // Chooses the picture of every layer drawn with `picture=@look`, here and below.
    Node& set_look(std::string_view look, int picture);

    // Text fields

    const std::string& text() const;
    Node& set_text(std::string text);
    Node& set_text(int number) { return set_text(std::to_string(number)); }
    TextField* field() const { return field_.get(); }

    // Geometry

    // From this node's coordinates to its parent's, to the screen's and to the stage's.
    Transform transform() const { return Transform::placed({x, y}, scale_x, scale_y, rotation); }
    Transform screen_transform() const;
    Transform stage_transform() const;
    Point to_screen(Point local = {}) const { return screen_transform().apply(local); }
    // Where a point of the stage, such as a pointer's, lies in this node's coordinates.
    Point from_stage(Point at) const;

    Rect local_bounds() const;
    // The box round what it shows now, in its parent's coordinates. For fitting a picture, never for a test. Without
    // `glows`, what is added to what lies beneath it is left out: it hides nothing.
    Rect paint_bounds(bool glows = true) const;
    // The box round each drawing and fill that it shows now, as `paint_bounds` has them.
    std::vector<Rect> paint_boxes(bool glows = true) const;
    // The most that its picture may paint, in its parent's coordinates, leaving out what code added in it: quick
    // enough to ask of a layer's every piece on every tick.
    Rect paint_reach() const;
    // On the screen.
    Rect bounds() const { return screen_transform().apply(local_bounds()); }
    // In the parent's coordinates. Setting one scales the node.
    double width() const { return transform().apply(local_bounds()).width; }
    double height() const { return transform().apply(local_bounds()).height; }
    void set_width(double width);
    void set_height(double height);

    // The box test: whether the two nodes' bounds overlap.
    bool touches(const Node& other) const;
    // The point test: whether a point of the screen lies in a hit shape of this node or of anything in it.
    bool hits(Point on_screen) const;

    // Input. An event goes to the topmost node and then to each of its containers. Setting a handler replaces the
    // last. Drags and the release go to whatever was pressed, wherever the pointer is by then.

    Node& on_click(std::function<void()> handler);
    Node& on_press(PointerHandler handler);
    Node& on_drag(PointerHandler handler);
    Node& on_release(PointerHandler handler);

    // Behaviour

    // Gives the node its one actor, made as T(node, arguments...).
    template <typename T, typename... Arguments>
    T& attach(Arguments&&... arguments) {
        return static_cast<T&>(adopt(std::make_unique<T>(*this, std::forward<Arguments>(arguments)...)));
    }
    // The node's actor, which must be a T.
    template <typename T>
    T& actor() const {
        return dynamic_cast<T&>(any_actor());
    }
    bool has_actor() const { return actor_ != nullptr; }

private:
    friend class InputRouter;
    friend class NodeRef;
    friend class Painting;
    friend class Stage;

    struct Handlers {
        std::function<void()> click;
        PointerHandler press, drag, release;
    };

    // A child that the picture on show has put here.
    struct Placed {
        const Layer* layer;
        Node* node;
    };

    Node(Stage& stage, Node* parent, const Clip* clip);

    Node& make_child(const Clip* clip);
    Node& add(const Clip& clip, std::optional<int> picture, Point at);
    std::optional<int> labelled(std::string_view label) const;
    Node& go(int picture, bool playing);
    void enter(int picture);
    void build(std::optional<int> picture);
    void set_picture(int picture);
    void place_children();
    Node& make_placed(const Layer& layer);
    void take_place(const Layer& layer);
    Placement placement() const;
    void set_placement(const Placement& placement);
    void announce();
    void set_playing(bool playing);
    void retire();
    void sweep();
    void refile();

    Node* placed_node(const Layer& layer) const;
    std::vector<Node*> added_in(const Rect& local) const;
    bool shape_contains(Point local) const;
    Node* pick(Point in_parent);

    Actor& adopt(std::unique_ptr<Actor> actor);
    Actor& any_actor() const;
    TextField& any_field() const;
    Handlers& handlers();

    Stage& stage_;
    Node* parent_;
    const Clip* clip_;
    // Nodes advance in the order in which they were made, and added ones are painted in the order of `depth_`.
    const long serial_;
    long depth_;
    std::string name_;

    int picture_ = 0;
    bool playing_ = false;
    long jumped_on_tick_ = -1;
    bool still_ = false;
    bool announced_ = false;
    bool hooks_due_ = false;
    bool removed_ = false;
    std::optional<Rect> filed_at_;

    std::vector<std::unique_ptr<Node>> owned_;
    std::vector<Placed> placed_;
    std::vector<Node*> loose_;
    std::unique_ptr<GridIndex> fixed_;
    std::vector<Node*> named_;

    std::vector<std::pair<std::string, int>> looks_;
    std::unique_ptr<TextField> field_;
    std::unique_ptr<Handlers> handlers_;
    std::unique_ptr<Actor> actor_;
    std::shared_ptr<Node*> link_;
    NodeRef echoed_;
};

} // namespace vandrel
