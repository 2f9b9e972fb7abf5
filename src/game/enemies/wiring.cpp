/*
 * Ties enemy classes to the names of their clips, with one binding for every entry of
 * `boss_kinds`.
 */
#include "game/enemies/wiring.hpp"

#include "game/enemies/bat.hpp"
#include "game/enemies/boss.hpp"
#include "game/enemies/flier.hpp"
#include "game/enemies/missile.hpp"
#include "game/enemies/turret.hpp"
#include "game/enemies/walker.hpp"

namespace vandrel {

void wire_enemies(Game& game) {
    game.bind<Walker>("Enemy1");
    game.bind<Flier>("Enemy21");
    game.bind<Turret>("Enemy31");
    game.bind<Missile>("Enemy41");
    game.bind<Bat>("Enemy51");
    // `kind` is a reference, so `&kind` points into the table itself.
    for (const BossKind& kind : boss_kinds) game.bind<Boss>(kind.clip, &kind);
}

} // namespace vandrel
