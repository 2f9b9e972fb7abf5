#pragma once

#include "game/shell/game.hpp"

namespace vandrel {

// Asks the server for the newest version of the game. Nothing waits for the answer.
void onlinechecker(Game& game);

// The cues of the ten steps that make a fresh start, followed by the scene's own.
std::vector<Scene::Cue> after_default_steps(Game& game, std::vector<Scene::Cue> cues);

} // namespace vandrel
