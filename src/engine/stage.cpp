/*
 * Keeps the hooks bound to clips and runs the steps of a tick over nodes and actors, listed by
 * serial number. begin_tick has to come first, because advance_clips and run_actors compare the
 * marks on nodes and actors with the tick count. Drawing is left to Painting.
 */
#include "engine/stage.hpp"

#include "engine/painting.hpp"

namespace vandrel {

Stage::Stage(const Library& library) : library_(library), root_(new Node(*this, nullptr, nullptr)) {
    root_->build(1);
}

Stage::~Stage() = default;

void Stage::on_made(std::string_view clip, Hook hook) {
    bindings_[std::string(clip)].made = std::move(hook);
}

void Stage::on_picture(std::string_view clip, int picture, Hook hook) {
    // A multimap keeps each hook added for the same picture, whereas on_made replaces the earlier
    // one.
    bindings_[std::string(clip)].pictures.emplace(picture, std::move(hook));
}

const Stage::Binding* Stage::binding(const Node& node) const {
    const auto found = bindings_.find(node.clip_name());
    return found != bindings_.end() ? &found->second : nullptr;
}

// Hooks and ticks change these lists as they are walked, so each step looks for the next serial number afresh.

void Stage::advance_clips() {
    long serial = 0;
    for (auto next = playing_.begin(); next != playing_.end(); next = playing_.upper_bound(serial)) {
        serial = next->first;
        Node& node = *next->second;
        // A node that has already jumped in this tick waits for the next. The picture wraps: of 3,
        // picture 2 leads to 3 and 3 to 1.
        if (node.jumped_on_tick_ != ticks_) node.enter(node.picture_ % node.pictures() + 1);
    }
}

void Stage::run_actors(Phase phase) {
    const auto& actors = actors_[static_cast<std::size_t>(phase)];
    long serial = 0;
    for (auto next = actors.begin(); next != actors.end(); next = actors.upper_bound(serial)) {
        serial = next->first;
        if (next->second->woke_on_tick_ != ticks_) next->second->tick();
    }
}

void Stage::destroy_removed() {
    const Node* last = nullptr;
    // Taking the list away first lets a sweep queue more parents without disturbing the walk;
    // those wait for the next call.
    for (const NodeRef& parent : std::exchange(to_sweep_, {})) {
        if (!parent || parent.get() == last) continue;
        last = parent.get();
        parent->sweep();
    }
}

DrawList Stage::draw() const {
    return Painting::of(*this);
}

void Stage::draw(DrawList& into) const {
    Painting::of(*this, into);
}

} // namespace vandrel
