/*
 * Opens and closes the map's two signs, one for a spot's title and one for missing badges.
 * maphitspoton is called again on each tick that the knight stands on a titled spot, so the state
 * remembers what is already shown.
 */
#include "game/worldmap/signs.hpp"

namespace vandrel {
namespace {

constexpr int opening_picture = 2;

// A sign that is still on its first opening picture would not take its new words.
void open_sign(Node& sign) {
    sign.show(1).play(opening_picture);
}

} // namespace

void maphitspoton(Game& game) {
    MapState& map = game.state.map;
    const bool unfinished = game.state.level.areaname == "incomplete";
    if (unfinished) map.messagetext = "(COMING SOON)";
    // Only a title that is not yet on the sign opens it; otherwise it would restart every tick.
    if (!map.messagetext.empty() && map.messagetext != map.messagenowtext) {
        map.messagenowtext = map.messagetext;
        open_sign(game["mappopups"]);
    }

    if (map.tokensneeded == badges_unknown) return;
    const bool enough = game.state.stats.badges >= map.tokensneeded;
    if (enough && !unfinished) map.canenter = CanEnter::yes;
    // The exchange lets the badge sign open once, until close_signs lowers the flag.
    if (!enough && !std::exchange(map.needmoretokens, true)) open_sign(game["tokenpopups"]);
}

void close_signs(Game& game) {
    MapState& map = game.state.map;
    if (map.messagetext.empty()) return;
    map.messagetext = map.messagenowtext = "";
    game["mappopups"].play("close");
    if (std::exchange(map.needmoretokens, false)) game["tokenpopups"].play("close");
}

void MapSign::entered(int picture) {
    if (picture == opening_picture) node["posts.signtext"].set_text(words_(state));
}

std::string spot_title(const GameState& state) {
    return state.map.messagenowtext;
}

std::string badges_short(const GameState& state) {
    return std::to_string(state.stats.badges) + "/" + std::to_string(state.map.tokensneeded) + " BADGES";
}

} // namespace vandrel
