#pragma once

#include "game/shell/game.hpp"

namespace vandrel {

// The large card for a great find, a horde or an ending. It is played from picture 2 with a label shown on its child
// `popup`, or from 3 once that label shows.
class SuperPopUp : public GameActor {
public:
    using GameActor::GameActor;

    void tick() override;
    void entered(int picture) override;

private:
    int card() const;
    bool counting() const;
    void play_fanfare();
    void closenow();
    void restore_music();
};

// The inner card. Showing the amulet's is what gives the knight the amulet.
class SuperCard : public GameActor {
public:
    using GameActor::GameActor;

    void entered(int picture) override;
};

} // namespace vandrel
