#include "game/play/player.hpp"

#include "game/play/gamecycle.hpp"
#include "game/play/poses.hpp"
#include "game/play/scroll.hpp"

#include <algorithm>

namespace vandrel {
namespace {

constexpr double sensor_buffer = 10;
constexpr int water_drops = 5;
// How strongly a monster behind him shows through him, once he hides this much of it.
constexpr double seen_through = 0.5;
constexpr double mostly_hidden = 0.5;

Rect drawn_on_screen(const Node& figure) {
    return figure.parent()->screen_transform().apply(figure.paint_bounds(false));
}

bool hides(const Node& body, const Node& figure) {
    const Rect drawn = drawn_on_screen(figure);
    const Rect hidden = drawn.intersected(body.bounds());
    return !hidden.empty() && hidden.width * hidden.height >= mostly_hidden * drawn.width * drawn.height;
}

Point steering_step(const PlayerAction& action) {
    return unit_step(action.movinglr) + unit_step(action.movingud);
}

bool steering(const PlayerAction& action) {
    return steering_step(action) != Point{};
}

} // namespace

Node& walking_sensor(const Game& game) {
    return game["facingsensor.walk"];
}

Player::Player(Node& node, Game& game) : GameActor(node, game, Phase::knight), action_(state.action) {}

void Player::tick() {
    // He waits while the level is being built, and again once it is being left.
    if (state.play.unloadall || !game.attached(gamecycle)) return;
    if (state.play.instore) {
        action_.movinglr = action_.movingud = Direction::off;
        lastface_ = Direction::down;
    }
    feel_ground();

    Point step;
    if (on_foot()) {
        step = act() + conveyor_push();
        scroll_world(game, step);
        if (state.level.shadefore == ShadeFore::trees)
            game["shade"].move_to(game["shade"].position() + step * (1.0 / 3));
        if (action_.invincible > 0) --action_.invincible;
        take_status_hit();
        take_hit();
    }
    action_.hitpower = 0;
    state.play.worldx = step.x;
    state.play.worldy = step.y;

    ride();
    teleport();
    fly();
    if (std::exchange(action_.splashnow, false)) scatter(water_drops, 30);
    game["ground.playershadow"].move_to(knight_in_world(game));
    span_swing();
    update_looks();
    show_figures_on_him();
}

bool Player::on_foot() const {
    return !state.play.paused() && state.play.teleuse == TeleUse::none && state.play.riding == Riding::none &&
           action_.launching == Launching::none;
}

double Player::speed() const {
    const PlayerStats& stats = state.stats;
    if (action_.inwater != 1 && action_.floating) return stats.currentspeed;
    if (action_.inwater != 1 && action_.inbadwater == BadWater::deep) return 1;
    const double pace = stats.currentspeed + stats.armorboost + stats.weaponboost + walkingonsteps_;
    return pace * action_.inwater / (state.status.slowed ? 2 : 1);
}

// Where the steering puts the sensor. On a downward diagonal it lies only just below him.
Point Player::probe() const {
    const Point way = steering_step(action_);
    const double stride = state.stats.currentspeed * game["ground"].scale_x;
    if (way.x == 0) return way * (sensor_buffer + stride);
    return {way.x * (sensor_buffer + 2 * stride), way.y == 0 ? 0 : way.y * 2 * stride - sensor_buffer};
}

bool Player::blocked(Point on_screen) const {
    return game["ground.walls"].hits(on_screen) || game["ground.walls2"].hits(on_screen);
}

void Player::feel_ground() {
    const bool on_steps = game["ground.steps"].hits(node.position() + sensor_);
    walkingonsteps_ = on_steps ? 2 * static_cast<int>(unit_step(action_.movingud).y) : 0;
    action_.touchingice = steering(action_) && game["ground.ice"].hits(node.position());
}

// Swings, charges or walks. Returns the world's step.
Point Player::act() {
    const bool free = !action_.attacking && action_.chargingup == Charging::none;
    if (free) turn();

    if (action_.attackpress && free) {
        if (const double side = unit_step(lastface_).x; side != 0) action_.walkingdirx = static_cast<int>(side);
        begin_attack(game, facing(Pose::attackl, lastface_));
        return {};
    }
    if (action_.attackpress && action_.chargingup != Charging::none && !state.status.frozen &&
        action_.chargelevel < 3) {
        charge();
        return {};
    }
    return walk();
}

void Player::turn() {
    if (steering(action_)) {
        lastface_ = action_.movinglr != Direction::off ? action_.movinglr : action_.movingud;
        if (action_.movinglr != Direction::off) action_.walkingdirx = static_cast<int>(unit_step(lastface_).x);
        sensor_ = probe();
    }
    game["facingsensor"].move_to(node.position() + sensor_ + Point{0, -10});

    action_.lastmove = pose();
    if (action_.lastmove == facing(Pose::left, lastface_) && ++steptimer_ > 5) {
        steptimer_ = 0;
        game.play(game.random.pick({Sound::walk1, Sound::walk2, Sound::walk3, Sound::walk4}));
    }
}

Pose Player::pose() const {
    if (action_.touchingice || state.status.frozen) return facing(Pose::faceleft, lastface_);
    if (action_.inwater == 1) return facing(steering(action_) ? Pose::left : Pose::faceleft, lastface_);
    if (action_.floating) return facing(Pose::floatleft, lastface_);
    return action_.inbadwater == BadWater::deep ? Pose::empty : facing(Pose::swimleft, lastface_);
}

// Each full run of the aura adds a level.
void Player::charge() {
    Node& aura = game["chargeaura"].move_to(node.position());
    if (action_.chargingup == Charging::start) {
        action_.chargingup = Charging::going;
        action_.attacking = false;
    }
    if (!action_.attacking) action_.lastmove = lastface_ == Direction::left ? Pose::chargeleft : Pose::chargeright;

    action_.chargecount = aura.play().picture();
    if (action_.chargecount <= 35) return;
    aura.show(1);
    game.play(Sound::chargeup);
    game["chargespark"].move_to(node.position() + Point{0, -30}).play(2);
    ++action_.chargelevel;
}

Point Player::walk() {
    // Fully charged he can walk without turning, so the way ahead is felt afresh.
    if (!action_.attacking && !state.status.frozen && !blocked(node.position() + probe())) {
        const Point way = steering_step(action_);
        const double share = way.x != 0 && way.y != 0 ? 0.75 : 1;
        return Point{} - way * (speed() * game["ground"].scale_x * share);
    }
    if (action_.touchingice || state.status.frozen) action_.movinglr = action_.movingud = Direction::off;
    return {};
}

Point Player::conveyor_push() const {
    constexpr std::pair<const char*, Direction> belts[] = {{"layer1", Direction::right},
                                                           {"layer2", Direction::left},
                                                           {"layer3", Direction::down},
                                                           {"layer4", Direction::up}};
    const Node& conveyors = game["ground.conv"];
    Point push;
    for (const auto& [layer, way] : belts) {
        if (conveyors[layer].hits(node.position())) push = push - unit_step(way) * state.play.conspeed;
    }
    return push;
}

// From a swing's start until he can act again, what he faces with also spans the swing's arc, as the hit area of that
// swing would lie on him, from wherever the sensor was last placed; otherwise it is only the box round its point.
void Player::span_swing() {
    Node& sensor = game["facingsensor"];
    Node& arc = sensor["arc"];
    if (!action_.attacking || !is_swing(action_.lastmove)) {
        arc.show(1);
        return;
    }
    arc.move_to(node.position() - sensor.position());
    arc.show(swing_area(action_.lastmove, action_.attackrange)).scale_x = action_.walkingdirx;
}

void Player::update_looks() {
    node["burning"].visible = state.status.burning;
    node["ice"].visible = state.status.frozen;
    node["knight.balloons"].show(state.powers.extraballoons + 1);

    const bool smarting = on_foot() && !action_.attacking && action_.invincible / 3 % 2 == 1;
    node["knight"].tint = smarting ? Color::rgb(0xff9a9a) : Color{};

    if (state.play.paused()) interrupt_swing(game);
    hold_animation(state.play.paused());
}

// He is drawn over the world, so a monster on him is drawn again in front of him: whole where it stands in front of
// him, lower down, and seen through him where it stands behind him and he hides the most of it. One that stands
// behind him and shows beside him is left behind him. Each keeps its copy for as long as it is on him.
void Player::show_figures_on_him() {
    Node& ahead = game["fore.figures"];
    ahead.children(echoes_);
    for (Node* echo : echoes_) echo->alpha = 0;
    const Node& body = node["knight"];
    if (node.visible && node.alpha > 0) {
        const double feet = game["ground.playershadow"].y;
        game["ground.enemies"].children(figures_);
        for (Node* figure : figures_) {
            if (!figure->visible || figure->alpha <= 0 || !figure->touches(body)) continue;
            const double shown = figure->y >= feet ? 1 : hides(body, *figure) ? seen_through : 0;
            if (shown == 0) continue;
            const auto echo = std::find_if(echoes_.begin(), echoes_.end(),
                                           [figure](const Node* echo) { return echo->echoed() == figure; });
            (echo != echoes_.end() ? **echo : ahead.add("FigureOnHim").echo(*figure)).alpha = shown;
        }
    }
    for (Node* echo : echoes_) {
        if (echo->alpha == 0) echo->remove();
    }
}

// A pause stops the pose's animation, and with it whatever the animation times.
void Player::hold_animation(bool hold) {
    if (!hold) {
        if (held_animation_) std::exchange(held_animation_, {})->play();
        return;
    }
    for (const char* path : {"knight.knight", "knight.crashing"}) {
        if (Node* animation = node.find(path); animation && animation->playing()) held_animation_ = animation->stop();
    }
}

} // namespace vandrel
