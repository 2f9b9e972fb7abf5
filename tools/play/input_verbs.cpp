/*
 * Feeds keys, pointers and text into the running game, either one scripted step at a time or as a
 * stream of random ones. The key and touch verbs check their words before they send anything, so a
 * bad word throws with no input given. The monkey verb sends at most one random action before each
 * tick and cleans up after its last.
 */
#include "play/verbs.hpp"

#include "engine/words.hpp"

#include <cctype>

namespace vandrel::play {
namespace {

using Kind = InputEvent::Kind;

Key key_named(const std::string& name) {
    const std::map<std::string, Key> keys{{"Left", Key::left},    {"Right", Key::right}, {"Up", Key::up},
                                          {"Down", Key::down},    {"Space", Key::space}, {"Shift", Key::shift},
                                          {"Enter", Key::enter},  {"Tab", Key::tab},     {"Backspace", Key::backspace},
                                          {"Delete", Key::erase}, {"Home", Key::home},   {"End", Key::end}};
    if (keys.contains(name)) return keys.at(name);
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) return letter_key(name[0]);
    throw std::runtime_error("there is no key '" + name + "'");
}

void collect_named(Node& node, std::vector<Node*>& found) {
    // A hidden or passive node cuts off its whole subtree, while an unnamed one is passed over but
    // its children are still searched.
    if (!node.visible || node.passive) return;
    if (!node.name().empty()) found.push_back(&node);
    for (Node* child : node.children()) collect_named(*child, found);
}

// Mostly the middle of a named node, since few points of a screen are on a button.
Point random_point(Game& game, Random& random) {
    const Rect view = game.stage.view;
    std::vector<Node*> named;
    if (random.chance(0.7)) collect_named(game.stage.root(), named);
    // A named node may lie outside the view, so the tries are limited to 8 before the random point
    // below is used. The list is also empty, and the loop skipped, whenever the 0.7 chance fails.
    for (int tries = 0; tries < 8 && !named.empty(); ++tries) {
        const Node& node = *named[static_cast<std::size_t>(random.index(static_cast<int>(named.size())))];
        const Point middle = node.stage_transform().apply(node.local_bounds().center());
        if (view.contains(middle)) return middle;
    }
    return {view.x + random.draw() * view.width, random.draw() * view.height};
}

void random_input(Game& game, Random& random) {
    const double draw = random.draw();
    // Repeated entries are weights: each arrow and Space has 2 chances in 23, the other keys 1.
    const Key key =
        random.pick({Key::left,  Key::right, Key::up,    Key::down,      Key::left,  Key::right, Key::up, Key::down,
                     Key::space, Key::space, Key::a,     Key::d,         Key::f,     Key::r,     Key::s,  Key::w,
                     Key::shift, Key::tab,   Key::enter, Key::backspace, Key::erase, Key::home,  Key::end});
    const int pointer = random.index(3);
    // The bounds are cumulative: 12% key down, 18% key up, 8% a whole tap, 8% a lone pointer
    // event, 2% text and 0.1% lost focus. The remaining 51.9% of calls send nothing.
    if (draw < 0.12) {
        game.input({.kind = Kind::key_down, .key = key});
    } else if (draw < 0.3) {
        game.input({.kind = Kind::key_up, .key = key});
    } else if (draw < 0.38) {
        const Point at = random_point(game, random);
        for (const Kind kind : {Kind::pointer_down, Kind::pointer_up})
            game.input({.kind = kind, .pointer = pointer, .at = at});
    } else if (draw < 0.46) {
        const Kind kind = random.pick({Kind::pointer_down, Kind::pointer_move, Kind::pointer_up});
        game.input({.kind = kind, .pointer = pointer, .at = random_point(game, random)});
    } else if (draw < 0.48) {
        game.input(
            {.kind = Kind::text, .text = random.pick({"7", "12", "knight", "a", "_", "xxx", "-", " ", "\xc3\xa9"})});
    } else if (draw < 0.481) {
        game.input({.kind = Kind::focus_lost});
    }
}

} // namespace

// `press` holds the key for a tick; `tap` lets it go before the next, as a quick finger does between two ticks.
void key(Table& table, Arguments arguments) {
    const std::string& how = arguments[0];
    if (how != "down" && how != "up" && how != "press" && how != "tap")
        throw std::runtime_error("a key goes down, up, press or tap");
    const Key key = key_named(arguments[1]);
    // A press sends down, tick, up, tick; a tap sends down, up, tick. A plain down or up does not
    // tick, so the script must do so itself.
    if (how != "up") table.game().input({.kind = Kind::key_down, .key = key});
    if (how == "press") table.tick();
    if (how != "down") table.game().input({.kind = Kind::key_up, .key = key});
    if (how == "press" || how == "tap") table.tick();
}

// A `tap` puts the finger down and lifts it before the next tick.
void touch(Table& table, Arguments arguments) {
    const std::map<std::string, Kind> kinds{
        {"down", Kind::pointer_down}, {"move", Kind::pointer_move}, {"up", Kind::pointer_up}};
    const std::string& how = arguments[1];
    if (!kinds.contains(how) && how != "tap") throw std::runtime_error("a finger goes down, move, up or tap");
    // Finger 0 of a script is pointer 1 of the events.
    const int finger = read_whole(arguments[0]) + 1;
    const Point at = table.target(arguments[2]);
    // The conditional below also keeps kinds.at from seeing "tap", which is not in the map and
    // would throw.
    if (how == "tap") table.game().input({.kind = Kind::pointer_down, .pointer = finger, .at = at});
    table.point(how == "tap" ? Kind::pointer_up : kinds.at(how), finger, at);
}

void monkey(Table& table, Arguments arguments) {
    using Mode = ScriptedServer::Mode;
    const bool flaky = arguments.size() > 1 && arguments[1] == "flaky";
    // The tick count is mixed in so that a second run later in the same script starts from another
    // seed, while the same settings and tick give the same seed again.
    Random random(table.settings.seed * 7919 + static_cast<std::uint64_t>(table.game().stage.ticks()));
    for (int left = read_whole(arguments[0]); left > 0; --left) {
        random_input(table.game(), random);
        if (flaky && random.chance(0.02))
            table.server.rules[""].mode = random.pick({Mode::normal, Mode::normal, Mode::hold, Mode::fail});
        table.tick();
        // Counts down, so a run of 40 draws when 32 and 16 are left.
        if (left % 16 == 0) table.game().draw();
    }
    // Removed even without "flaky", so a rule set earlier under the empty name is gone after any
    // monkey run.
    table.server.rules.erase("");
    table.game().input({.kind = Kind::focus_lost});
}

} // namespace vandrel::play
