/*
 * Turns the builder's cells and theme into a level string and posts it. The order matters: the
 * cells are copied over `state.grid`, the way in is stamped on top, and only then is the string
 * built from that grid. The reply arrives later and is looked at only to report a failure.
 */
#include "game/yard/yard_save.hpp"

#include "game/accounts/save.hpp"
#include "game/yard/builder_grid.hpp"
#include "game/yard/plots.hpp"
#include "records/scripts.hpp"

#include <algorithm>

namespace vandrel {
namespace {

constexpr int test_spot_tile = 345;
constexpr int outdoor_shade = 1;

// Whatever the yard held there, it keeps its way in and the spot where the knight comes back from the builder.
void yardentryadjust(GameState& state) {
    const YardPlot plot = yard_plot(state.play.housespot);
    // An unknown plot has 0 for each of its cells, and cells count from 1, so there is nothing to
    // stamp.
    if (plot.side == 0) return;
    // On plot 1 this puts tile 342 in cell 358, and the next line puts tile 345 in cell 360.
    state.grid[plot.doorway] = plot.exit_tile;
    state.grid[plot.test_spot] = test_spot_tile;
}

std::string buildyardstring(const GameState& state) {
    LevelString yard;
    yard.levelstyle = yard_level;
    yard.levelground = state.editor.yardgroundcolor;
    yard.levelwidth = yard.levelheight = state.editor.blockbase;
    yard.levelshade = outdoor_shade;
    yard.leveloutdoors = state.level.leveloutdoors;
    yard.leveltype = state.level.leveltype;
    yard.levelmusic = state.level.levelmusic;
    yard.challengemusic = state.level.challengemusic;
    // All the cells go along, those beyond the plot's square too, with the codes they were loaded
    // with.
    std::copy_n(state.grid.begin(), LevelString::cell_count, yard.cells.begin());
    return write_level(yard);
}

} // namespace

void yardsavelevelnow(Game& game, const BuilderGrid& grid) {
    GameState& state = game.state;
    for (int cell = 1; cell <= LevelString::cell_count; ++cell) state.grid[cell] = grid.code(cell);
    yardentryadjust(state);
    state.editor.savetext = buildyardstring(state);

    Form request{{"username", state.account.username},
                 {"housespot", std::to_string(state.play.housespot)},
                 {"string", state.editor.savetext}};
    // A guest's yard is always refused, and he has been promised nothing.
    const bool account = state.account.savinggame == SavingGame::account;
    // `account` is copied now because the reply comes later. No reply at all counts as a failure,
    // as does any `stat` but 1.
    game.web.post_in_turn(scripts::save_yard, std::move(request), [&game, account](const Reply& reply) {
        if (account && (!reply || reply->number("stat") != 1)) report_failed_save(game);
    });
}

} // namespace vandrel
