#include "game/play/poses.hpp"

namespace vandrel {
namespace {

bool is_charged_attack(Pose pose) {
    return pose >= Pose::charge1 && pose <= Pose::charge3;
}

} // namespace

Pose facing(Pose leftward, Direction direction) {
    const int turn = direction == Direction::off ? 0 : static_cast<int>(direction) - static_cast<int>(Direction::left);
    return static_cast<Pose>(static_cast<int>(leftward) + turn);
}

Direction aim_of(Pose pose) {
    for (const Direction way : {Direction::left, Direction::right, Direction::up, Direction::down}) {
        for (const Pose family : {Pose::left, Pose::faceleft, Pose::attackl}) {
            if (pose == facing(family, way)) return way;
        }
    }
    return Direction::off;
}

bool is_swing(Pose pose) {
    return pose >= Pose::attackl && pose <= Pose::attackd;
}

std::string swing_area(std::string_view word, int reach) {
    return std::string(word) + std::to_string(reach);
}

std::string swing_area(Pose swing, int reach) {
    const Direction aim = aim_of(swing);
    return swing_area(aim == Direction::up ? "up" : aim == Direction::down ? "down" : "lr", reach);
}

void show_pose(Game& game) {
    PlayerAction& action = game.state.action;
    if (!is_swing(action.lastmove) && !is_charged_attack(action.lastmove)) action.attacking = false;
    if (action.lastmove == Pose::none) return;
    game["player.knight"].show(to_word(action.lastmove == Pose::instore ? Pose::facedown : action.lastmove));
}

void begin_attack(Game& game, Pose pose) {
    game.state.action.attacking = true;
    game.state.action.lastmove = pose;
    game["player.knight"].show("change").show(to_word(pose));
}

void interrupt_swing(Game& game) {
    if (is_swing(game.state.action.lastmove)) game["player.knight"].show("change");
}

} // namespace vandrel
