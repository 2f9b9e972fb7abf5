/*
 * Carries levels between their text, the LevelString form and the game's records. One template
 * copies the header both ways, with `assign` bridging the fields that are Loose on one side and
 * strings on the other. A reply goes through take_level_reply to parseallleveldata, which
 * overwrites the header and the grid in `state`.
 */
#include "game/level/stored_level.hpp"

#include "records/area_string.hpp"

#include <algorithm>

namespace vandrel {
namespace {

void assign(Loose& to, const std::string& from) {
    to = from;
}
void assign(std::string& to, const Loose& from) {
    to = from.text();
}

// The two forms of the header name their fields alike.
template <typename To, typename From>
void copy_header(To& to, const From& from) {
    to.levelstyle = from.levelstyle;
    to.levelground = from.levelground;
    to.levelwidth = from.levelwidth;
    to.levelheight = from.levelheight;
    to.levelcodenumber = from.levelcodenumber;
    to.levelshade = from.levelshade;
    to.leveloutdoors = from.leveloutdoors;
    to.levelprize = from.levelprize;
    assign(to.levelextra1, from.levelextra1);
    assign(to.levelextra2, from.levelextra2);
    to.leveltype = from.leveltype;
    to.levelexitarea = from.levelexitarea;
    to.levelexitareax = from.levelexitareax;
    to.levelexitareay = from.levelexitareay;
    to.treasure = from.treasure;
    for (int n = 1; n <= from.treasuretype.size(); ++n) assign(to.treasuretype[n], from.treasuretype[n]);
    for (int n = 1; n <= from.store.size(); ++n) assign(to.store[n], from.store[n]);

    to.levelmusic = from.levelmusic;
    to.messagetext = from.messagetext;
    to.levelextra1area = from.levelextra1area;
    to.levelextra2area = from.levelextra2area;
    to.challengemusic = from.challengemusic;
}

} // namespace

LevelString stored_level(const GameState& state) {
    LevelString stored;
    copy_header(stored, state.level);
    std::copy_n(state.grid.begin(), LevelString::cell_count, stored.cells.begin());
    return stored;
}

void parseallleveldata(GameState& state) {
    if (state.editor.createnew) return;
    // Starting from the present level means that a field which read_level does not fill keeps its
    // value instead of turning blank.
    LevelString stored = stored_level(state);
    read_level(state.level.levelstring, stored);
    copy_header(state.level, stored);
    std::copy(stored.cells.begin(), stored.cells.end(), state.grid.begin());
}

void parseallareadata(GameState& state) {
    // Text that cannot be read as an area leaves the old zones in place.
    if (const auto zones = read_area(state.level.levelstring)) state.area.l = *zones;
}

bool take_level_reply(GameState& state, std::string levelstring) {
    // `text` refers to the stored member, which parseallleveldata reads. The copied header does
    // not include that member, so the last line still tests the reply itself.
    const std::string& text = state.level.levelstring = std::move(levelstring);
    if (!text.empty() && text != "nothing") parseallleveldata(state);
    return !text.empty();
}

} // namespace vandrel
