#include "game/level/builder.hpp"

#include "game/level/start_spot.hpp"
#include "game/level/tile_table.hpp"
#include "game/level/trash_spots.hpp"
#include "game/level/world.hpp"
#include "game/shell/overlay.hpp"
#include "records/floors.hpp"
#include "records/shores.hpp"

#include <algorithm>

namespace vandrel {
namespace {

constexpr int cells_per_tick = 495;
constexpr int challenge_door_ticks = 10;
// Just longer than a request may stay silent.
constexpr int longest_villager_wait = 11 * ticks_per_second;

// The walls of one set: a block and the pieces of a run.
constexpr int first_wall = 10, last_wall = 59, wall_set = 10;

constexpr std::string_view floor_layer = "ground.thefloor";

int code_at(const GameState& state, int column, int row) {
    const LevelRecord& level = state.level;
    if (column < 0 || row < 0 || column >= level.levelwidth || row >= level.levelheight) return 0;
    const long long cell = 1LL * row * level.levelwidth + column + 1;
    if (cell > LevelGrid::size()) return 0;
    const int stored = state.grid[static_cast<int>(cell)];
    return level.leveltype == yard_level ? yardconverter(stored) : stored;
}

// How a wall block looks (its child `look`): alone, picture 1; beside walls of its set, the piece whose face, rim and
// sides are left off where it meets them, so that the walls read as one run. 0 for what is not a wall block.
// `beyond`: the set of the walls that the scenery shows beyond the level's edges, which the level's walls join.
int wall_look(const GameState& state, int cell, int code, int beyond) {
    if (code < first_wall || code > last_wall || code % wall_set != 0 || state.level.levelwidth <= 0) return 0;
    const int column = (cell - 1) % state.level.levelwidth, row = (cell - 1) / state.level.levelwidth;
    const auto joined = [&](int across, int down) {
        const int to = column + across, at = row + down;
        const bool outside = to < 0 || at < 0 || to >= state.level.levelwidth || at >= state.level.levelheight;
        const int other = outside ? beyond : code_at(state, to, at);
        return other >= code && other < code + wall_set;
    };
    const int sides = joined(0, -1) * 8 + joined(0, 1) * 4 + joined(-1, 0) * 2 + joined(1, 0);
    return 1 + sides;
}

// What a cell of water shows, by the cells round it. Its piece is -1 for what is not water.
ShoreLook water_look(const GameState& state, int cell, int code) {
    if (!is_water(code) || state.level.levelwidth <= 0) return {.piece = -1};
    const int column = (cell - 1) % state.level.levelwidth, row = (cell - 1) / state.level.levelwidth;
    return shore_look(code, [&](int across, int down) { return code_at(state, column + across, row + down); });
}

// Under an object that hides itself, the floor that runs on round it, so that the run shows no hole while it is gone.
// It lies with the floors, under everything that stands on it.
void lay_floor_beneath(Game& game, int cell, int code, Point at) {
    const GameState& state = game.state;
    if (state.level.levelwidth <= 0) return;
    const int column = (cell - 1) % state.level.levelwidth, row = (cell - 1) / state.level.levelwidth;
    const int floor =
        floor_beneath(code, [&](int across, int down) { return code_at(state, column + across, row + down); }).floor;
    for (const TileRule* rule : tile_rules(floor)) {
        if (rule->test && !rule->test(state)) continue;
        Node& piece = game[floor_layer].add(rule->clip, rule->picture_of(floor), at + rule->offset);
        piece.fix();
    }
}

// `shore`: how a cell of water that shows its quarters shows each.
void apply(Game& game, const TileRule& rule, int code, Point cell, int look, const ShoreLook* shore = nullptr) {
    GameState& state = game.state;
    if (rule.test && !rule.test(state)) return;
    if (rule.flag && std::exchange(rule.flag(state), true) && rule.only_first) return;
    const int count = rule.counter ? ++rule.counter(state) : 0;

    Node& layer = game[rule.layer];
    const Point at = cell + rule.offset;
    Node& object =
        rule.picture == TileRule::as_made ? layer.add(rule.clip, at) : layer.add(rule.clip, rule.picture_of(code), at);
    if (Node* block = look > 1 ? object.find("look") : nullptr) block->show(look);
    for (int quarter = 0; shore && quarter < 4; ++quarter) {
        if (Node* part = object.find(quarter_names[quarter])) part->show(shore->quarters[quarter]);
    }
    if (!rule.label.empty()) object.show(rule.label);
    if (rule.alpha < 1) object.alpha = rule.alpha;
    if (rule.flat) object.scale_x = 0;
    if (!rule.name.empty()) object.set_name(std::string(rule.name) + (rule.counter ? std::to_string(count) : ""));
    if (!rule.moves) object.fix();
}

// Other objects test against these by name on every tick, so those that the grid lacks stand out of reach.
void addanexit(Game& game) {
    struct Spare {
        std::string_view layer, name, clip;
        int picture = 1;
    };
    constexpr Spare spares[] = {
        {"doorzone", "exit1", "Exit"},
        {"doorzone", "exit2", "Exit"},
        {"doorzone", "exit3", "Exit"},
        {"doorzone", "exit4", "Exit"},
        {"doorzone", "extra1", "Exit"},
        {"doorzone", "extra2", "Exit"},
        {"doorzone", "mapexit", "MapExit"},
        {"back", "signpost1zone", "Signposts"},
        {"back", "signpost2zone", "Signposts"},
        {"back", "signpost3zone", "Signposts"},
        {"tracks", "correctiontrackx", "MineTrack"},
        {"tracks", "correctiontracky", "MineTrack", 3},
    };
    for (const Spare& spare : spares) {
        Node& layer = game["ground"][spare.layer];
        if (layer.find(spare.name)) continue;
        layer.add(spare.clip, spare.picture, {out_of_reach, out_of_reach}).set_name(std::string(spare.name));
    }
}

} // namespace

int cell_count(const LevelRecord& level) {
    const auto side = [](int cells) { return std::clamp(cells, 0, LevelGrid::size()); };
    return std::min(side(level.levelwidth) * side(level.levelheight), LevelGrid::size());
}

Point cell_corner(const LevelRecord& level, int cell) {
    const int column = (cell - 1) % level.levelwidth;
    const int row = (cell - 1) / level.levelwidth;
    return Point{static_cast<double>(column), static_cast<double>(row)} * cell_size;
}

void LevelBuilder::tick() {
    if (!allcreated_) createlevel();
    else if (!waiting_for_villagers()) finalizelevel();
}

void LevelBuilder::createlevel() {
    for (int call = 0; call < cells_per_tick && !allcreated_; ++call) createalevel();
}

// Builds the next cell, or completes the level when none is left.
void LevelBuilder::createalevel() {
    if (blocktoadd_ > cell_count(state.level)) {
        allcreated_ = true;
        choose_start_spot(game, finish_cell_);
        return addanexit(game);
    }
    const Point cell = cell_corner(state.level, blocktoadd_);
    const int stored = state.grid[blocktoadd_];
    const int code = state.level.leveltype == yard_level ? yardconverter(stored) : stored;
    const int number = blocktoadd_++;
    const ShoreLook water = water_look(state, number, code);
    const int look = wall_look(state, number, code, walls_beyond_);
    if (code == finish_pad_tile) finish_cell_ = cell;
    lay_floor_beneath(game, number, code, cell);
    for (const TileRule* rule : tile_rules(code)) {
        if (water.piece >= 0 && (rule->first == open_water || rule->first == open_deep_water)) {
            // The set's own picture for the piece that fits, or its quarters.
            apply(game, rule->with(&TileRule::first, code - water.piece), code, cell, 0,
                  water.piece == quartered_piece ? &water : nullptr);
        } else {
            apply(game, *rule, code, cell, look);
        }
    }
}

// Asks for a town's villagers. A town whose villagers never come starts without them.
bool LevelBuilder::waiting_for_villagers() {
    int& leveltype = state.level.leveltype;
    if (leveltype == town_level) {
        leveltype = town_loading_level;
        game.ops.loadalltowndata(game);
        return true;
    }
    if (leveltype == town_loading_level && ++waited_ > longest_villager_wait) leveltype = town_loaded_level;
    return leveltype == town_loading_level;
}

void LevelBuilder::finalizelevel() {
    if (state.orders.challengemodestarting == ChallengeStart::going) state.orders.challengedoors = challenge_door_ticks;
    game.ops.addallcontrols(game);
    state.play.gamepaused = Paused::none;
    state.action.movinglr = state.action.movingud = Direction::off;
    open_overlay(game, Opening::level);
    put_knight_at(game, {state.level.startspotx + cell_size / 2, state.level.startspoty + cell_size / 2});
    scatter_trash(game);
    game.attach(game.ops.gamecycle, Phase::last);
    sleep();
}

} // namespace vandrel
