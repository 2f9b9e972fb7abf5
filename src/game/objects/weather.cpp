// Rain and snow are a few dozen particles in front of the world, which start again above the screen once they are
// below it.

#include "game/objects/wiring.hpp"
#include "game/shell/game.hpp"

namespace vandrel {
namespace {

struct Fall {
    std::string_view clip;
    // The stretch of the screen's width over which it comes down.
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
constexpr double below_screen = 900;

class Particle : public GameActor {
public:
    Particle(Node& node, Game& game, const Fall& fall) : GameActor(node, game), fall_(fall) { start_within(800); }

    void tick() override {
        if (fall_.darkens && state.clock.night()) node.show(2);
        const Point own{state.clock.snowwind + bonusspeed_ / 3.0, state.clock.snowspeed + bonusspeed_};
        node.move_to(node.position() + own + world_step() * parallax);
        if (node.y > below_screen) start_within(-200);
        if (state.play.unloadall) sleep();
    }

private:
    // On the map and the river the step is still that of the last level.
    Point world_step() const {
        if (game.scene_id() != SceneId::game) return {};
        return {state.play.worldx, state.play.worldy};
    }

    void start_within(double of_the_top) {
        bonusspeed_ = game.random.whole(3);
        node.move_to({fall_.left + game.random.draw() * fall_.width, game.random.draw() * of_the_top});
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
        for (int n = 0; n < shower.particles; ++n) node.add(shower.fall.clip).attach<Particle>(game, shower.fall);
    }
};

} // namespace

void bind_weather(Game& game) {
    game.bind<WeatherLayer>("LightingStuff_115");
}

} // namespace vandrel
