#pragma once

namespace vandrel {

class Game;

void wire_objects(Game& game);

// Each file of this folder binds the actors of its own clips.
void bind_switches(Game& game);
void bind_locks_and_traps(Game& game);
void bind_launchers_and_teleporters(Game& game);
void bind_carts(Game& game);
void bind_order_pads(Game& game);
void bind_prizes(Game& game);
void bind_signs_and_mats(Game& game);
void bind_fishing(Game& game);
void bind_decor(Game& game);
void bind_scenery(Game& game);
void bind_quarry(Game& game);
void bind_weather(Game& game);
void bind_gem_pick(Game& game);

} // namespace vandrel
