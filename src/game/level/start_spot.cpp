/*
 * Finds where the knight stands when a level opens. Three choosers are tried in turn: an order
 * from a challenge, the house or the router, then an arrival by the map, then a walk through a
 * door. The first with an answer wins, but a test that is just being switched to overrules them
 * all. Objects are sought by name under `ground`, with a fallback when the level has none. If
 * nothing answers, the start spot already in `level` stays.
 */
#include "game/level/start_spot.hpp"

#include "game/level/builder.hpp"
#include "game/level/tile_table.hpp"

namespace vandrel {
namespace {

constexpr Point cell_below{0, cell_size};
constexpr Point at_front_door{-20, cell_size};
constexpr Point in_side_door{0, 20};

Point first_free_cell(Game& game) {
    const Node& ground = game["ground"];
    for (int cell = 1; cell <= cell_count(game.state.level); ++cell) {
        const Point corner = cell_corner(game.state.level, cell);
        // `hits` is given a screen point, so the middle is converted, while the corner that is
        // returned stays in the ground's own measure.
        const Point middle = ground.to_screen(corner + Point{cell_size / 2, cell_size / 2});
        if (!ground["walls"].hits(middle) && !ground["walls2"].hits(middle)) return corner;
    }
    return {};
}

// Where the knight starts when the level lacks what he came by.
Point any_way_in(Game& game) {
    // The first name found wins, so a map exit is preferred to the doors.
    for (const char* name : {"mapexit", "testspot", "exit1", "exit2", "exit3", "exit4", "extra1", "extra2"}) {
        if (const Node* door = game["ground.doorzone"].find(name)) return door->position();
    }
    return first_free_cell(game);
}

Point beside(Game& game, std::string_view path, Point offset = {}) {
    const Node* object = game["ground"].find(path);
    // The offset is dropped with the fallback, since it only suits the object that was asked for.
    return object ? object->position() + offset : any_way_in(game);
}

void end_challenge(DailyOrders& orders) {
    orders.challengemodestarting = ChallengeStart::none;
    orders.run_challenge(0);
}

// The starts that a challenge, the house or the router asked for.
std::optional<Point> appointed_start(Game& game, std::optional<Point> finish_cell) {
    DailyOrders& orders = game.state.orders;
    EntryPoint& entrypoint = game.state.level.entrypoint;

    if (orders.challengemodestarting == ChallengeStart::starting) {
        // Moving on to `going` and clearing the entry point keep a later call from taking this
        // branch again.
        orders.challengemodestarting = ChallengeStart::going;
        orders.challengescore = 0;
        entrypoint = EntryPoint::none;
        return beside(game, "groundfore.chalstart", cell_below);
    }
    if (entrypoint == EntryPoint::house) {
        entrypoint = EntryPoint::none;
        return beside(game, "walls.house", at_front_door);
    }
    if (entrypoint == EntryPoint::atstart || entrypoint == EntryPoint::test) {
        end_challenge(orders);
        // The old value decides the spot, although the field is already cleared.
        if (std::exchange(entrypoint, EntryPoint::none) == EntryPoint::test) return beside(game, "doorzone.testspot");
        return beside(game, "groundfore.chalstart", cell_below);
    }
    if (orders.challengemode == ChallengeMode::turnoff) {
        end_challenge(orders);
        orders.challengenumber = 0;
        return finish_cell ? *finish_cell + cell_below : any_way_in(game);
    }
    return std::nullopt;
}

std::optional<Point> start_from_map(Game& game) {
    EnteringArea& entering = game.state.play.enteringarea;
    if (entering == EnteringArea::chosen) {
        entering = EnteringArea::none;
        return beside(game, "doorzone.mapexit");
    }
    // The two forced arrivals stay set here; only a chosen one is cleared.
    if (entering != EnteringArea::forced && entering != EnteringArea::forced2) return std::nullopt;
    const std::string& area = game.state.level.areaname;
    return beside(game, area == "enemyzone1" || area == "alienship" ? "doorzone.testspot" : "doorzone.mapexit");
}

std::optional<Point> start_from_next_door(Game& game) {
    switch (game.state.level.entrypoint) {
    case EntryPoint::top: return beside(game, "doorzone.exit1");
    case EntryPoint::left: return beside(game, "doorzone.exit2", in_side_door);
    case EntryPoint::bottom: return beside(game, "doorzone.exit3");
    case EntryPoint::right: return beside(game, "doorzone.exit4", in_side_door);
    case EntryPoint::extra1: return beside(game, "doorzone.extra1");
    case EntryPoint::extra2: return beside(game, "doorzone.extra2");
    default: return std::nullopt;
    }
}

} // namespace

void choose_start_spot(Game& game, std::optional<Point> finish_cell) {
    std::optional<Point> spot = appointed_start(game, finish_cell);
    if (!spot) spot = start_from_map(game);
    if (!spot) spot = start_from_next_door(game);
    // This comes after the choosers so that they still clear their one-time fields, even though
    // their answer is dropped. Moving on to `testing` makes it happen once per switch.
    if (game.state.editor.testing == Testing::switching) {
        game.state.editor.testing = Testing::testing;
        spot = beside(game, "doorzone.testspot");
    }
    if (!spot) return;
    game.state.level.startspotx = spot->x;
    game.state.level.startspoty = spot->y;
}

} // namespace vandrel
