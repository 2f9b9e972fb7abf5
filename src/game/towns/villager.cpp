/*
 * Makes a villager turn to the knight and open the shared dialog bubble once the knight stands
 * still within touch. Each villager keeps his own `showdialog_`, so only the one who opened the
 * bubble closes it when the knight leaves.
 */
#include "game/towns/villager.hpp"

#include "game/play/player.hpp"
#include "game/towns/figure.hpp"

namespace vandrel {
namespace {

// The figure with this shirt is drawn whole, on the three pictures after the others'.
constexpr int wanderers_shirt = 50;

enum Turn { to_the_right = 1, to_the_left, away, turns = away };

} // namespace

// The line is drawn once, so he repeats the same one at every meeting.
Villager::Villager(Node& node, Game& game, LookCode look)
    : GameActor(node, game), look_(std::move(look)),
      dialogtext_(state.town.tip[game.random.index(state.town.tip.size()) + 1]) {
    // `look` has been moved from by now, hence `look_`.
    dress_figure(node, look_);
}

void Villager::tick() {
    if (state.play.unloadall) return sleep();
    face_knight();

    const bool faced = node.touches(walking_sensor(game));
    const bool standing = state.action.movinglr == Direction::off && state.action.movingud == Direction::off;
    if (faced && standing && !showdialog_) speak();
    else if (!faced && std::exchange(showdialog_, false)) game["dialogbubble"].play("close");
}

void Villager::face_knight() {
    const Point knight = game["player"].position();
    const Point here = node.to_screen();
    // Height is tested first: a knight with the smaller y makes him turn away, whatever the x.
    const Turn turn = knight.y < here.y ? away : knight.x < here.x ? to_the_left : to_the_right;
    // A wanderer turned left shows picture 2 + 3 = 5.
    node.show(turn + (look_.shirt == wanderers_shirt ? turns : 0));
}

void Villager::speak() {
    showdialog_ = true;
    Node& panel = game["dialogbubble"].play(2)["posts"];
    dress_figure(panel, look_);
    panel["nametext"].set_text(look_.name);
    panel["dialogtext"].set_text(dialogtext_);
}

} // namespace vandrel
