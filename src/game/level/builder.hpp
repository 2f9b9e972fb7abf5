#pragma once

#include "game/level/world.hpp"

#include "game/shell/game.hpp"

namespace vandrel {

// How many cells of the grid the level's size takes in, however odd that size is.
int cell_count(const LevelRecord& level);
// The top left of a cell, counted from 1, in the world.
Point cell_corner(const LevelRecord& level, int cell);

// Turns the grid into the world over a few ticks, and then hands the level to its loop. It is the actor of `ground`.
class LevelBuilder : public GameActor {
public:
    LevelBuilder(Node& ground, Game& game) : GameActor(ground, game, Phase::loops), walls_beyond_(walls_beyond(game)) {}

    void tick() override;

private:
    void createlevel();
    void createalevel();
    void finalizelevel();
    bool waiting_for_villagers();

    int blocktoadd_ = 1;
    bool allcreated_ = false;
    int waited_ = 0;
    // The walls that the scenery shows beyond the level's edges (world.hpp), which its own walls join there.
    int walls_beyond_;
    // Kept even when the day's order is done and no pad is built there.
    std::optional<Point> finish_cell_;
};

} // namespace vandrel
