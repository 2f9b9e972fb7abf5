#pragma once

#include "game/shell/game.hpp"

namespace vandrel {

// Shows the title of the spot that was just named, and decides by the knight's badges whether he may enter.
void maphitspoton(Game& game);
void close_signs(Game& game);

// A sign that takes its words as it starts to open.
class MapSign : public GameActor {
public:
    using Words = std::string (*)(const GameState&);

    MapSign(Node& node, Game& game, Words words) : GameActor(node, game), words_(words) {}

    void entered(int picture) override;

private:
    Words words_;
};

std::string spot_title(const GameState& state);
std::string badges_short(const GameState& state);

} // namespace vandrel
