/*
 * Shows loading progress, then plays the opening animation until it ends or is skipped. Steps 2
 * and 3 form a loop: measure stores the result in loaded_, and wait_for_content jumps back until
 * it is true.
 */
#include "game/cutscenes/preloader.hpp"

#include "game/shell/game.hpp"
#include "game/shell/voices.hpp"

namespace vandrel {

Preloader::Preloader(Game& game)
    : Scene(game, "Preloader",
            {
                {2, "measure", [this] { measure(); }},
                {3, "", [this] { wait_for_content(); }},
                {4, "", [this] { begin(); }},
                {99, "", [&game] { grudgegoodsolo(game); }},
                {326, "", [&game] { game.go(SceneId::bulk_code); }},
            }) {}

void Preloader::measure() {
    const auto [loaded, total] = game.ports.content.progress();
    loaded_ = loaded >= total;
    // A total of 0 already counts as loaded, so the division is not reached then.
    game["lbar"].scale_x = loaded_ ? 1 : loaded / total;
}

void Preloader::wait_for_content() {
    if (!loaded_) play("measure");
}

void Preloader::begin() {
    game["skipbutton"].on_click([this] { skipintro(); });
}

void Preloader::skipintro() {
    game.stop_all_sounds();
    game.go(SceneId::bulk_code);
}

} // namespace vandrel
