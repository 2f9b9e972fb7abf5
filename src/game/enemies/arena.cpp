/*
 * Looks the level's nodes up once, for enemies to reuse on every tick; `ground` is bound first
 * because the walls, water and lava are found inside it.
 */
#include "game/enemies/arena.hpp"

#include "game/play/shots.hpp"

namespace vandrel {

Arena::Arena(Game& game)
    : ground(game["ground"]), fore(game["fore"]), screen(game["screen"]), player(game["player"]),
      attackpatterns(game["attackpatterns"]), attackspecialpatterns(game["attackspecialpatterns"]),
      walls(ground["walls"]), walls2(ground["walls2"]), water(ground["water"]), water2(ground["water2"]),
      lava(ground["lava"]) {
    for (int slot = 1; slot <= proj.size(); ++slot) proj[slot] = &shot_clip(game, slot);
}

} // namespace vandrel
