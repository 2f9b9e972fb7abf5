#include "game/accounts/front_end.hpp"

#include "game/shell/fresh_start.hpp"

namespace vandrel {

FrontEnd::FrontEnd(Game& game)
    : Scene(game, "Layer",
            after_default_steps(game, {
                                          {11, "",
                                           [&game] {
                                               if (game.settings.editor) game.go(SceneId::editor);
                                           }},
                                          {13, "title", [this] { stop(); }},
                                      })) {}

} // namespace vandrel
