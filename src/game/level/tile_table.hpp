#pragma once

#include "engine/geometry.hpp"
#include "game/shell/state.hpp"
#include "records/cell_size.hpp"

#include <span>
#include <string_view>

namespace vandrel {

inline constexpr int finish_pad_tile = 260;

// One object that each code of a range builds. A code may have several rules, which apply in the table's order.
struct TileRule {
    using Test = bool (*)(const GameState&);
    using Flag = bool& (*)(GameState&);
    using Counter = int& (*)(GameState&);

    // As a picture: the clip plays from its start.
    static constexpr int as_made = 0;

    int first;
    int last;
    std::string_view clip;
    // The first code's. Each later code takes the next.
    int picture;
    std::string_view layer;

    Point offset;
    double alpha = 1;
    std::string_view label;
    std::string_view name;
    Test test = nullptr;
    Flag flag = nullptr;
    Counter counter = nullptr;
    bool only_first = false;
    bool moves = false;
    bool flat = false;

    int picture_of(int code) const { return picture == as_made ? 1 : picture + code - first; }

    // Stands before its callers, or Clang cannot run them at compile time.
    template <typename T>
    constexpr TileRule with(T TileRule::*member, T value) const {
        TileRule changed = *this;
        changed.*member = value;
        return changed;
    }

    // From the cell's top left.
    constexpr TileRule at(double x, double y) const { return with(&TileRule::offset, Point{x, y}); }
    constexpr TileRule faded(double to) const { return with(&TileRule::alpha, to); }
    constexpr TileRule unseen() const { return faded(0); }
    // Without width, so that nothing touches it.
    constexpr TileRule flattened() const { return with(&TileRule::flat, true); }
    constexpr TileRule showing(std::string_view word) const { return with(&TileRule::label, word); }
    // On its layer. The name of an object that is counted ends in its number.
    constexpr TileRule named(std::string_view word) const { return with(&TileRule::name, word); }
    constexpr TileRule when(Test holds) const { return with(&TileRule::test, holds); }
    constexpr TileRule raising(Flag raised) const { return with(&TileRule::flag, raised); }
    // Raises the flag, and builds nothing once it is raised.
    constexpr TileRule once(Flag raised) const { return raising(raised).with(&TileRule::only_first, true); }
    constexpr TileRule counting(Counter count) const { return with(&TileRule::counter, count); }
    // It may leave its cell, so it is not filed by place.
    constexpr TileRule moving() const { return with(&TileRule::moves, true); }
};

// The rules of a code, in their order; none for a code that builds nothing.
std::span<const TileRule* const> tile_rules(int code);

// The tile code of a piece of the yard builder.
int yardconverter(int piece);

} // namespace vandrel
