/*
 * Registers the builder's scene and actors, and gives a played yard its house. YardHome checks on
 * each tick whether the knight is walking up against the porch. If he is, it hides him, opens the
 * door, lights the windows and loads the level behind it.
 */
#include "game/yard/wiring.hpp"

#include "game/play/leaving.hpp"
#include "game/play/player.hpp"
#include "game/yard/builder_grid.hpp"
#include "game/yard/builder_window.hpp"
#include "game/yard/edit_menu.hpp"
#include "game/yard/yard_scene.hpp"

namespace vandrel {
namespace {

// The knight's house, which he enters by walking up its porch.
class YardHome : public GameActor {
public:
    using GameActor::GameActor;

    void tick() override {
        if (state.action.movingud == Direction::up && node["porch"].touches(walking_sensor(game))) let_in();
        if (state.play.unloadall) sleep();
    }

private:
    static constexpr int open_door = 2;
    static constexpr int lit_window = 10;

    void let_in() {
        // A width of 0 makes the knight and his shadow vanish while their nodes stay in place.
        game["player"].scale_x = game["ground.playershadow"].scale_x = 0;
        node["window1"].show(lit_window);
        node["window2"].show(lit_window);
        node["door"].show(open_door);
        // The entry point is set before the load is asked for, so that the load finds it.
        state.level.entrypoint = EntryPoint::yourhouse;
        loadnewlevel(game);
    }
};

} // namespace

void wire_yard(Game& game) {
    game.add_scene<YardScene>(SceneId::yard);
    game.bind<BuilderWindow>("BUILDING_Window_311");
    game.bind<BuilderGrid>("BUILDER_Area_312");
    game.bind<YardMenu>("YARD_EditMenu_315");
    game.bind<YardHome>("YardHomes");
}

} // namespace vandrel
