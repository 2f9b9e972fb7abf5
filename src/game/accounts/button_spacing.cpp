/*
 * Moves the two side buttons apart or together in steps, keeps count of the shift, and on
 * finishing saves it and starts the adventure.
 */
#include "game/accounts/button_spacing.hpp"

#include "game/accounts/save.hpp"
#include "game/shell/game.hpp"

namespace vandrel {

ButtonSpacing::ButtonSpacing(Game& game) : Scene(game, "ButtonSpacing", {{1, "", [this] { set_up(); }}}) {}

void ButtonSpacing::set_up() {
    constexpr int notch = 5;
    stop();
    game["buttonout"].on_click([this] { widen(notch); });
    game["buttonin"].on_click([this] { widen(-notch); });
    game["buttondone"].on_click([this] { finish(); });
}

void ButtonSpacing::widen(int points) {
    // One press outwards moves each button by 5, so the gap grows by 10; the count holds one
    // side's share.
    game.state.platform.androidbuttons += points;
    game["buttonleft"].x -= points;
    game["buttonright"].x += points;
}

void ButtonSpacing::finish() {
    PlatformFlags& platform = game.state.platform;
    if (platform.androidbuttons == 0) platform.androidbuttons = 1; // 0 would mean that he was never asked
    // Copied once the 0 has been replaced and before the save, so that both values agree.
    platform.buttonadjust = platform.androidbuttons;
    saveuserdata(game);
    begin_adventure(game);
}

void begin_adventure(Game& game) {
    // Only the name of intro1 is looked for; any other value leads to the map.
    game.go(game.state.music.startingmenu == scene_name(SceneId::intro1) ? SceneId::intro1 : SceneId::map);
}

} // namespace vandrel
