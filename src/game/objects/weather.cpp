// Rain and snow are a few dozen particles in front of the world, which start again above the window once they are
// below it. A window taller than the stage, or wider than the widest, shows more of them, as many to a point.

#include "game/objects/wiring.hpp"
#include "game/shell/game.hpp"

#include <algorithm>
#include <cmath>

namespace vandrel {
namespace {

struct Fall {
    std::string_view clip;
    // The stretch of the stage's width over which it comes down.
    double left;
    double width;
    bool darkens;
};

constexpr Fall rain{.clip = "Weather_Rain", .left = -500, .width = 2000, .darkens = true};
constexpr Fall snow{.clip = "Weather_Snow", .left = -1000, .width = 3000, .darkens = false};

struct Shower {
    int picture;
    const Fall& fall;
    int particles;
    double speed;
    double wind;
};

constexpr Shower showers[] = {
    {.picture = 8, .fall = rain, .particles = 20, .speed = 100, .wind = 0},
    {.picture = 10, .fall = snow, .particles = 32, .speed = 7, .wind = 8},
    {.picture = 12, .fall = snow, .particles = 8, .speed = 5, .wind = 2},
};

// Being nearer the eye, the weather slides past faster than the ground.
constexpr double parallax = 1.2;
// How far past the window's foot a particle falls before it starts again, and how far above its top it starts; the
// first of a shower lie over the window and a little below it.
constexpr double below_window = 132;
constexpr double above_window = 200;
constexpr double first_below_window = 32;

// Where a shower falls in a window that shows this part of the stage: the fall's stretch of the stage's width, widened
// by as much as the window shows beyond the widest stage at each side, and the window's height.
Rect fall_area(const Fall& fall, const Rect& view) {
    const double beyond = std::max(0.0, (view.width - widest_view) / 2);
    return {fall.left - beyond, view.y, fall.width + 2 * beyond, view.height};
}

// The particles of a shower over that area, as many to a point as over the stage at 4:3 or 16:9.
int particles_over(const Shower& shower, const Rect& view) {
    const Rect area = fall_area(shower.fall, view);
    const double share = std::max(1.0, area.width / shower.fall.width * area.height / stage_height);
    return static_cast<int>(std::ceil(shower.particles * share));
}

class Particle : public GameActor {
public:
    Particle(Node& node, Game& game, const Fall& fall) : GameActor(node, game), fall_(fall) {
        const Rect area = this->area();
        start_within(area.y, area.height + first_below_window);
    }

    void tick() override {
        if (fall_.darkens && state.clock.night()) node.show(2);
        const Point own{state.clock.snowwind + bonusspeed_ / 3.0, state.clock.snowspeed + bonusspeed_};
        node.move_to(node.position() + own + world_step() * parallax);
        // The wind would blow a shower off the side of a window taller than the stage before it reached the foot: there
        // it comes in at the other side. Over the stage's height a particle keeps to its own way till it starts again.
        const Rect area = this->area();
        if (area.height > stage_height) {
            if (node.x > area.right()) node.move_to({node.x - area.width, node.y});
            if (node.x < area.x) node.move_to({node.x + area.width, node.y});
        }
        if (node.y > area.bottom() + below_window) start_within(area.y, -above_window);
        if (state.play.unloadall) sleep();
    }

private:
    // On the map and the river the step is still that of the last level.
    Point world_step() const {
        if (game.scene_id() != SceneId::game) return {};
        return {state.play.worldx, state.play.worldy};
    }

    Rect area() const { return fall_area(fall_, game.stage.view); }

    // Somewhere across the area, from its top down by the depth (up, where that is less than 0).
    void start_within(double top, double depth) {
        bonusspeed_ = game.random.whole(3);
        const Rect area = this->area();
        node.move_to({area.x + game.random.draw() * area.width, top + game.random.draw() * depth});
    }

    const Fall& fall_;
    int bonusspeed_ = 0;
};

class WeatherLayer : public GameActor {
public:
    using GameActor::GameActor;

    void entered(int picture) override {
        for (const Shower& shower : showers) {
            if (shower.picture == picture) begin(shower);
        }
    }

private:
    void begin(const Shower& shower) {
        state.clock.snowspeed = shower.speed;
        state.clock.snowwind = shower.wind;
        const int particles = particles_over(shower, game.stage.view);
        for (int n = 0; n < particles; ++n) node.add(shower.fall.clip).attach<Particle>(game, shower.fall);
    }
};

} // namespace

void bind_weather(Game& game) {
    game.bind<WeatherLayer>("LightingStuff_115");
}

} // namespace vandrel
