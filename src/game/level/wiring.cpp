/*
 * Registers the level's scene, whose numbered steps set the clip playing, enter the level, start
 * its music and then build it, and fills in the title sign.
 */
#include "game/level/wiring.hpp"

#include "game/level/entry.hpp"
#include "game/level/music.hpp"
#include "game/level/set_up.hpp"
#include "game/shell/game.hpp"

namespace vandrel {
namespace {

constexpr int title_lettering_picture = 5;

class LevelScene : public Scene {
public:
    explicit LevelScene(Game& game)
        : Scene(game, "LevelScreen",
                {
                    {1, "", [this] { play(); }},
                    {2, "", [&game] { enter_level(game); }},
                    {3, "", [&game] { start_level_music(game); }},
                    {4, "ingame", [this] { begin(); }},
                }) {}

private:
    void begin() {
        // Step 1 set the clip playing, so it is halted here before the level is built.
        stop();
        set_up_level(game);
    }
};

} // namespace

void wire_level(Game& game) {
    game.add_scene<LevelScene>(SceneId::game);
    // The titles are read when the sign reaches this picture, not at wiring, so they are those of
    // the level then in the state.
    game.stage.on_picture("LevelTitles", title_lettering_picture, [&game](Node& sign) {
        sign["posts.signtext"].set_text(game.state.level.titletext);
        sign["posts.signtext2"].set_text(game.state.level.titletext2);
    });
}

} // namespace vandrel
