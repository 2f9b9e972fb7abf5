#pragma once

#include "game/shell/game.hpp"

namespace vandrel {

// From the top left of a cell to its middle, and to where its sparkles and blasts appear.
inline constexpr Point cell_middle{32, 32};
inline constexpr Point cell_heart{32, 40};

// Something that stands on a cell of a level and whose picture is its kind. It takes no notice of the pause.
//
// It waits for the level loop, because a large level takes several ticks to build: until then its monsters are not
// all counted, and the knight stands somewhere other than his start spot. Outside a level it only shows its look.
class PlacedObject : public GameActor {
public:
    // What becomes of it when the level is left.
    enum class Ending { stop, retire };

    PlacedObject(Node& node, Game& game, Ending ending = Ending::stop) : GameActor(node, game), ending_(ending) {}

    void tick() final;

protected:
    // Runs once, on the first tick. False for a kind that has nothing further to do.
    virtual bool settle() { return true; }
    virtual void run() = 0;
    virtual void tear_down();

    // Whether the knight's reach, or his feet, touch a node.
    bool reached(const Node& part) const { return part.touches(game["player.pickupzone"]); }
    bool trodden(const Node& part) const { return part.touches(game["player.shadowarea2"]); }
    // Whether he faces this and has just swung.
    bool struck() const { return state.action.actionmove && node.touches(game["facingsensor"]); }

    void sparkle();
    // Stays on its layer, where nothing sees or finds it again.
    void vanish();

private:
    const Ending ending_;
    bool settled_ = false;
};

} // namespace vandrel
