/*
 * Runs one scenario's game on its scripted ports, finds nodes in it, and feeds it input and ticks.
 * `game()` makes the game at the first call with the settings of that moment; after `quit` the
 * next call makes another, on the same server and storage. Time passes through `tick`, which also
 * shows the game to the watcher, and the waiting and input methods build on it.
 */
#include "play/table.hpp"

#include "engine/words.hpp"
#include "game/app.hpp"
#include "platform/desktop/paths.hpp"
#include "records/text.hpp"

#include <fmt/format.h>

namespace vandrel::play {
namespace {

// Adds a node before its children and the children in their order, which settles what `@2` counts.
void collect(Node& node, std::string_view clip, std::vector<Node*>& found) {
    if (node.clip_name() == clip) found.push_back(&node);
    for (Node* child : node.children()) collect(*child, clip, found);
}

} // namespace

Shared::Shared()
    : art_folder(program_folder() / "art"), library(read_baked_clips(art_folder)),
      world(server::load_world(program_folder() / "world")) {}

Table::Table(const Shared& shared) : shared(shared), server(shared.world) {
    settings.author_key = ScriptedServer::author_key;
    settings.update_page = "https://example.org/update";
    settings.supporters_page = "https://example.org/supporters";
}

Game& Table::game() {
    if (game_) return *game_;
    game_ = make_game(shared.library, {audio, server, storage, clock, browser, content}, settings);
    game_->on_sound = [this](Sound sound) { ++played[sound]; };
    // A label that the art lacks ends the scenario with an error.
    game_->stage.on_unknown_label = [](const Node& node, std::string_view label) {
        throw ArtError(fmt::format("'{}' has no label '{}'", node.clip_name(), label));
    };
    return *game_;
}

void Table::quit() {
    game_.reset();
    server.hang_up();
    audio.stop_all();
}

void Table::tick(int count) {
    for (; count > 0; --count) {
        game().tick();
        if (shared.watcher) shared.watcher(*game_);
    }
}

void Table::wait(std::string_view what, const std::function<bool()>& done, int ticks) {
    // The test comes before the first tick, so a condition that already holds costs no time, and
    // it is tried once more after the last tick allowed.
    for (int waited = 0; !done(); ++waited) {
        if (waited == ticks) {
            throw std::runtime_error(fmt::format("expected {} within {} ticks, found step {} of {}", what, ticks,
                                                 game().scene().step(), scene_name(game().scene_id())));
        }
        tick();
    }
}

Node* Table::find(std::string_view path) {
    if (path == "screen") return &game().screen();
    if (path == "iris") return game().iris();
    // The order decides which node wins when several of these hold the same path. `waiting` may be
    // absent, which the null test allows for.
    for (const Node* top : {game().front().find("waiting"), &game().front(), &game().screen(), &game().notices()}) {
        if (Node* found = top ? top->find(path) : nullptr) return found;
    }

    const std::string_view first = path.substr(0, path.find('.'));
    const auto clip = split(first, "@");
    const std::vector<Node*> all = nodes_of(clip[0]);
    // Counting starts at 1 in the path. "@0" becomes -1, which as a size_t is larger than any
    // list, and so finds nothing.
    const auto index = static_cast<std::size_t>(clip.size() > 1 ? read_whole(clip[1]) - 1 : 0);
    if (index >= all.size()) return nullptr;
    return first == path ? all[index] : all[index]->find(path.substr(first.size() + 1));
}

Node& Table::node(std::string_view path) {
    if (Node* found = find(path)) return *found;
    throw std::runtime_error(fmt::format("there is no node '{}' in {}", path, scene_name(game().scene_id())));
}

std::vector<Node*> Table::nodes_of(std::string_view clip) {
    std::vector<Node*> found;
    collect(game().stage.root(), clip, found);
    return found;
}

Point Table::target(std::string_view word) {
    // "120,80" is a point on the stage as it stands; any other word must name a node.
    if (const auto sides = split(word, ","); sides.size() == 2) return {read_number(sides[0]), read_number(sides[1])};
    const Node& found = node(word);
    return found.stage_transform().apply(found.local_bounds().center());
}

void Table::point(InputEvent::Kind kind, int pointer, Point at) {
    game().input({.kind = kind, .pointer = pointer, .at = at});
    tick();
}

void Table::click(std::string_view word) {
    // Found once, before the press, so that press and release land on the same point. Both reach
    // the game before the single tick in `point`.
    const Point at = target(word);
    game().input({.kind = InputEvent::Kind::pointer_down, .at = at});
    point(InputEvent::Kind::pointer_up, InputEvent::mouse, at);
}

void Table::type(std::string text) {
    game().input({.kind = InputEvent::Kind::text, .text = std::move(text)});
    tick();
}

} // namespace vandrel::play
