/*
 * Takes a placed object through its life: settle() once, then run() while the level loop is
 * attached, and tear_down() when the level unloads.
 */
#include "game/objects/placed_object.hpp"

namespace vandrel {

void PlacedObject::tick() {
    // Marked as settled before settle() is called, so it never runs twice.
    if (!std::exchange(settled_, true) && (!settle() || game.scene_id() != SceneId::game)) return sleep();
    if (state.play.unloadall) return tear_down();
    if (game.attached(game.ops.gamecycle)) run();
}

void PlacedObject::tear_down() {
    if (ending_ == Ending::retire) node.remove();
    else sleep();
}

void PlacedObject::sparkle() {
    game["ground.back"].add("ItemSpark", node.position() + cell_heart).set_scale(1.5);
}

void PlacedObject::vanish() {
    // Zero width leaves nothing to see or touch.
    node.scale_x = 0;
    sleep();
}

} // namespace vandrel
