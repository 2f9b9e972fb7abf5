#include "game/play/scroll.hpp"

namespace vandrel {

Point knight_on_screen(const Game& game) {
    return game["player"].position();
}

Point knight_in_world(const Game& game) {
    const Node& ground = game["ground"];
    return (knight_on_screen(game) - ground.position()) * (1 / ground.scale_x);
}

void scroll_world(Game& game, Point by) {
    const Point to = game["ground"].position() + by;
    for (const char* layer : {"ground", "fore", "casing", "lights"}) game[layer].move_to(to);
}

Node* find_knight(const Game& game) {
    Node* player = game.screen().find("player");
    return player ? player : game.screen().find("knight");
}

Point unit_step(Direction direction) {
    switch (direction) {
    case Direction::left: return {-1, 0};
    case Direction::right: return {1, 0};
    case Direction::up: return {0, -1};
    case Direction::down: return {0, 1};
    case Direction::off: break;
    }
    return {};
}

} // namespace vandrel
