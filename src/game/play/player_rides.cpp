// The knight in a mine cart, in a teleporter and in the air. Walls do not stop him in any of them.

#include "game/play/player.hpp"

#include "game/play/poses.hpp"
#include "game/play/scroll.hpp"
#include "game/shell/voices.hpp"

namespace vandrel {
namespace {

// The pictures of the tumble that a crash and a launch share.
constexpr int takeoff = 1;
constexpr int touchdown = 30;
constexpr int thud = 31;
constexpr int recovered = 54;

constexpr int dust = 7;

bool sideways(Direction direction) {
    return direction == Direction::left || direction == Direction::right;
}

} // namespace

void Player::ride() {
    if (state.play.riding == Riding::none) return;
    if (state.play.riding != Riding::aboard) return crash();
    game["attackpatterns"].move_to(node.position()).show("cart");
    action_.attackpower = 10;
    action_.lastmove = facing(Pose::ridingleft, state.play.minecartmoving);
}

void Player::crash() {
    if (state.play.paused()) return;
    const Direction way = state.play.minecartmoving;
    game["ground.playershadow"].alpha = 1;
    action_.lastmove = facing(Pose::crashingleft, way);
    show_pose(game);

    const int picture = node["knight.crashing"].picture();
    if (picture == takeoff) grudgeflysounds(game);
    if (picture < touchdown && sideways(way)) scroll_world(game, unit_step(way) * -8);
    if (picture >= touchdown) state.play.riding = picture < recovered ? Riding::landing : Riding::none;
    land(picture, way);
}

void Player::teleport() {
    PlayState& play = state.play;
    if (play.teleuse == TeleUse::disappear) action_.lastmove = Pose::disappear;
    if (play.teleuse != TeleUse::gliding) return;

    state.status.frozen = state.status.burning = false;
    scroll_world(game, {-play.telemovex, -play.telemovey});
    if (--play.teleglide > 0) return;
    play.teleuse = TeleUse::reappear;
    action_.lastmove = Pose::reappear;
}

// A copy of him flies in front of the scenery while he himself is hidden.
void Player::fly() {
    Node& copy = game["foreknight"];
    const bool aloft = action_.launching != Launching::none;
    if (aloft || copy.alpha > 0) node.alpha = aloft ? 0 : 1; // on the ground a store may be hiding him
    copy.alpha = aloft ? 1 : 0;
    if (!aloft) {
        copy.show(1);
        return;
    }

    if (action_.launchingdirx != 0) lastface_ = action_.launchingdirx < 0 ? Direction::left : Direction::right;
    copy.move_to(node.position()).set_scale(node.scale_x);
    copy.show(lastface_ == Direction::left ? "launchleft" : "launchright");
    Node& tumble = copy["crashing"];
    // A launcher that he comes down on throws him again.
    if (action_.launching == Launching::flying && tumble.picture() > touchdown) tumble.play(takeoff);

    const int picture = tumble.picture();
    if (picture == takeoff) grudgeflysounds(game);
    if (action_.launching == Launching::flying)
        scroll_world(game, {-12.0 * action_.launchingdirx, -12.0 * action_.launchingdiry});
    if (picture >= touchdown) action_.launching = picture < recovered ? Launching::landing : Launching::none;
    land(picture, lastface_);
}

void Player::land(int picture, Direction way) {
    if (picture == thud) {
        grudgethudsounds(game);
        scatter(dust, 20);
    }
    if (picture < recovered || way == Direction::off) return;
    lastface_ = way;
    action_.lastmove = facing(Pose::faceleft, way);
}

} // namespace vandrel
