// The rock that the pick axe mines. Each life knocked out of it yields a find, and costs its quarry one of the lives
// that the days refill.

#include "game/items/drops.hpp"
#include "game/objects/debris.hpp"
#include "game/objects/placed_object.hpp"
#include "game/objects/wiring.hpp"
#include "game/play/combat.hpp"
#include "game/play/effects.hpp"
#include "game/play/scroll.hpp"

#include <algorithm>
#include <cmath>

namespace vandrel {
namespace {

constexpr int pick_axe = 24;
constexpr int full_health = 20;
constexpr double slide_speed = 3;

class QuarryRock : public PlacedObject {
public:
    using PlacedObject::PlacedObject;

private:
    // Takes a working copy of the quarry's remaining lives. A prize number without a quarry leaves
    // it at 0, and because give_find() runs only above 0, its write to the saved count stays
    // within range.
    bool settle() override {
        home_ = node.position();
        const int quarry = state.level.levelprize;
        if (state.stats.quarry.has(quarry)) rocklife_ = state.stats.quarry[quarry];
        return true;
    }

    void run() override {
        // Measured before the rock slides, on the screen, where both positions can be compared.
        const Point towards_knight = knight_on_screen(game) - node.to_screen();
        show_bar();
        slide_home();
        // A blow sets 3, so the next can land on the third tick after it. Without this one swing
        // would count on each tick that it touches.
        if (invincible_ > 0) --invincible_;
        if (invincible_ == 0 && state.stats.weaponnumber == pick_axe && node.touches(game["attackpatterns"]))
            take_blow(state.action.attackpower + game.random.whole(2), std::atan2(towards_knight.y, towards_knight.x));
    }

    // The health is the bar's picture number. The bar hides 29 ticks after the last blow, and each
    // new blow starts the count again.
    void show_bar() {
        Node& bar = node["bar"];
        if (bar.alpha == 0) return;
        bar.show(health_);
        if (--bartimer_ == 1) bar.alpha = 0;
    }

    // Moves at most 3 per axis and stops exactly at home: from 10 away it goes to 7, 4, 1 and 0.
    void slide_home() {
        const auto slide = [](double from, double to) {
            return std::clamp(to, from - slide_speed, from + slide_speed);
        };
        if (node.position() != home_) node.move_to({slide(node.x, home_.x), slide(node.y, home_.y)});
    }

    void take_blow(int hitpower, double from_angle) {
        invincible_ = 3;
        health_ -= hitpower;
        bartimer_ = 30;
        node.play(2)["bar"].show(health_).alpha = 1;
        removehit(game);
        game.play(Sound::rocksbroken);
        if (state.platform.graphiclevel)
            throw_debris(game, game["ground.powerups"], {Debris::ore, 20, node.position() + Point{0, 30}, 5});

        // The angle points at the knight and the minus turns it away from him. A hitpower of 5
        // pushes the rock back 25.
        const Point push = Point{std::cos(from_angle), std::sin(from_angle)} * -(20 + hitpower);
        node.move_to(node.position() + push);
        add_hit_spark(game["ground"], node.position()).rotation = game.random.draw() * 360;

        // A spent rock can still be struck and pushed, but answers with the error sound and gives
        // nothing.
        if (rocklife_ <= 0) game.play(Sound::errorfx);
        else if (health_ <= 0) give_find(node.position() + push * 3);
    }

    void give_find(Point at) {
        // Damage beyond zero is dropped: a blow of 6 on a health of 2 still leaves 20.
        health_ = full_health;
        --rocklife_;
        // Kept in step with rocklife_, so that the next visit starts from what is left.
        --state.stats.quarry[state.level.levelprize];
        add_drop(game, at - Point{game.random.draw(), game.random.draw()} * 35, DropKind::quarry);
    }

    Point home_;
    int health_ = full_health;
    int rocklife_ = 0;
    int invincible_ = 0;
    int bartimer_ = 0;
};

} // namespace

void bind_quarry(Game& game) {
    game.bind<QuarryRock>("QuarryRock");
}

} // namespace vandrel
