#pragma once

#include "game/shell/game.hpp"

// The overlay closes over one scene, asks the router for the next, and stays closed until that scene opens it.

namespace vandrel {

inline constexpr std::string_view overlay_clip = "CircleIris_174";

bool holds_overlay(SceneId scene);
void wire_overlay(Game& game);

// The picture from which the opening run starts: the later, the quicker.
enum class Opening { level = 2, map = 4, side_scene = 7 };

void open_overlay(Game& game, Opening opening);

// Starts the closing run, again if one is under way. The routing fields are read some ten ticks later.
void close_overlay(Game& game);

// Shows `retrybutton` and `loadtext` above the closed overlay. The button starts the scene again.
void show_waiting_screen(Game& game);
void set_waiting_text(Game& game, std::string text);
void hide_waiting_screen(Game& game);

} // namespace vandrel
