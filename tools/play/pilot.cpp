// A player who sees the screen and presses the keys, and does nothing else.

#include "play/verbs.hpp"

#include "game/enemies/enemy.hpp"
#include "game/level/tile_table.hpp"
#include "records/number.hpp"

#include <algorithm>
#include <cmath>
#include <queue>

namespace vandrel::play {
namespace {

using Step = std::pair<int, int>;

constexpr int patience = 6000;       // ticks for one walk or fight
constexpr int widest_search = 40000; // steps of the lattice
constexpr double stride = 16;
constexpr double sword_reach = 70;

double distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Works in the coordinates of the level's ground, or of the map.
class Pilot {
public:
    explicit Pilot(Table& table)
        : table_(table), game_(table.game()), on_map_(game_.scene_id() == SceneId::map),
          ground_(game_[on_map_ ? "megamap" : "ground"]) {}
    ~Pilot() { steer({}); }

    // False once he has left the screen that he set out on, or something has opened over it.
    bool in_charge() const { return ground_ && !game_.state.play.paused(); }

    Point here() const { return ground_->transform().inverse().apply(game_[on_map_ ? "knight" : "player"].position()); }

    // A cell of the level, or a node of the ground or the map.
    Point place(std::string_view word) const {
        if (word.find(',') == word.npos)
            return ground_->transform().inverse().apply((*ground_)[word].bounds().center());
        const auto [column, row] = read_pair(word);
        return {(column + 0.5) * cell_size, (row + 0.5) * cell_size};
    }

    // Goes a little way towards a goal, and says whether he is within reach of it.
    bool approach(Point goal, double reach, std::size_t most_steps) {
        const std::vector<Point> way = route(goal, reach);
        for (std::size_t step = 0; step < std::min(way.size(), most_steps); ++step) {
            for (int tries = 0; tries < 12 && in_charge() && steer(way[step] - here()); ++tries) tick();
            if (!in_charge() || distance(here(), way[step]) > 2 * stride) break;
        }
        steer({});
        tick();
        return in_charge() && distance(here(), goal) <= reach + stride / 2;
    }

    void swing_at(Point goal) {
        const Point way = goal - here();
        steer(std::abs(way.x) > std::abs(way.y) ? Point{way.x, 0} : Point{0, way.y});
        tick();
        steer({});
        hold(Key::space, true);
        tick();
        hold(Key::space, false);
        for (int rest = 0; rest < 10; ++rest) tick();
    }

    // Where the nearest monster stands. Bats fly in the layer in front of the ground.
    std::optional<Point> quarry() const {
        std::optional<Point> nearest;
        seek(*ground_, nearest, false);
        if (!on_map_)
            if (const Node* front = game_.screen().find("fore")) seek(*front, nearest, true);
        return nearest;
    }

private:
    // A flier's body may be high above its shadow, and it is the body that a sword must meet.
    void seek(const Node& node, std::optional<Point>& nearest, bool aloft) const {
        if (node.has_actor() && dynamic_cast<Enemy*>(&node.actor<Actor>())) {
            const Node* body = aloft ? node.find("enemy") : nullptr;
            const Point at = body ? ground_->screen_transform().inverse().apply(body->to_screen()) : node.position();
            if (!nearest || distance(here(), at) < distance(here(), *nearest)) nearest = at;
            return;
        }
        for (const Node* child : node.children()) seek(*child, nearest, aloft);
    }

    void tick() {
        if (++ticks_ > patience) throw std::runtime_error("the knight could not get there, or could not win");
        table_.tick();
    }

    void hold(Key key, bool down) {
        if (std::exchange(held_[key], down) == down) return;
        game_.input({.kind = down ? InputEvent::Kind::key_down : InputEvent::Kind::key_up, .key = key});
    }

    // Holds the arrows for a way that is left to go, and says whether any is down.
    bool steer(Point way) {
        constexpr double near_enough = 5;
        hold(Key::left, way.x < -near_enough);
        hold(Key::right, way.x > near_enough);
        const bool across = std::abs(way.x) > near_enough;
        hold(Key::up, !across && way.y < -near_enough);
        hold(Key::down, !across && way.y > near_enough);
        return across || std::abs(way.y) > near_enough;
    }

    bool blocked(Point at) const {
        const Point on_screen = ground_->to_screen(at);
        if (on_map_) return game_["walls"].hits(on_screen) || (*ground_)["enemyzones"].hits(on_screen);
        return (*ground_)["walls"].hits(on_screen) || (*ground_)["walls2"].hits(on_screen);
    }

    bool roomy(Point at) const {
        const double elbow = on_map_ ? 14 : 22;
        return std::ranges::none_of(std::array<Point, 4>{{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}},
                                    [&](Point corner) { return blocked(at + corner * elbow); });
    }

    // The shortest way to within reach of the goal, or as near as he can get. He squeezes past walls only if he must.
    std::vector<Point> route(Point goal, double reach) const {
        const auto point = [](Step step) { return Point{step.first * stride, step.second * stride}; };
        const Step start{round_to_int(here().x / stride), round_to_int(here().y / stride)};
        std::map<Step, Step> came_from{{start, start}};
        std::priority_queue<std::tuple<double, double, Step>, std::vector<std::tuple<double, double, Step>>,
                            std::greater<>>
            open;
        open.emplace(0, 0, start);
        Step best = start;
        while (!open.empty() && came_from.size() < widest_search && distance(point(best), goal) > reach) {
            const auto [guess, walked, step] = open.top();
            open.pop();
            if (distance(point(step), goal) < distance(point(best), goal)) best = step;
            for (const auto& [dx, dy] : {Step{1, 0}, Step{-1, 0}, Step{0, 1}, Step{0, -1}}) {
                const Step next{step.first + dx, step.second + dy};
                if (came_from.contains(next) || blocked(point(next))) continue;
                came_from[next] = step;
                const double cost = walked + (roomy(point(next)) ? stride : 12 * stride);
                open.emplace(cost + 1.5 * distance(point(next), goal), cost, next);
            }
        }
        std::vector<Point> way;
        for (Step step = best; step != start; step = came_from[step]) way.push_back(point(step));
        std::ranges::reverse(way);
        return way;
    }

    Table& table_;
    Game& game_;
    bool on_map_;
    NodeRef ground_;
    std::map<Key, bool> held_;
    int ticks_ = 0;
};

constexpr std::size_t whole_way = widest_search;

} // namespace

void walk(Table& table, Arguments arguments) {
    Pilot pilot(table);
    const Point goal = pilot.place(arguments[0]);
    while (pilot.in_charge() && !pilot.approach(goal, stride * 0.75, whole_way)) {
    }
}

void strike(Table& table, Arguments arguments) {
    Pilot pilot(table);
    const Point goal = pilot.place(arguments[0]);
    while (pilot.in_charge() && !pilot.approach(goal, cell_size, whole_way)) {
    }
    if (pilot.in_charge()) pilot.swing_at(goal);
}

void fight(Table& table, Arguments) {
    Pilot pilot(table);
    while (pilot.in_charge() && table.game().state.play.totalmonsters > 0) {
        const std::optional<Point> before = pilot.quarry();
        if (!before) return;
        if (pilot.approach(*before, sword_reach, 3)) pilot.swing_at(pilot.quarry().value_or(*before));
    }
}

} // namespace vandrel::play
