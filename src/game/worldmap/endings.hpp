#pragma once

#include "game/shell/game.hpp"

namespace vandrel {

// The card that counts up a finished challenge or mini-quest, pays for it and saves.
class EndingCard : public GameActor {
public:
    enum class Kind { challenge, mini_quest };

    // From this picture on the card may be closed.
    static constexpr int counted_picture = 111;

    EndingCard(Node& node, Game& game, Kind kind) : GameActor(node, game), kind_(kind) {}

    void entered(int picture) override;

private:
    void choose_score_list();
    void award_badge();
    void pay();

    Kind kind_;
};

// Sends the knight where the finished challenge leads. False when he stays in the level.
bool leave_after_ending(Game& game);

// Whether the order is won by a fight that the map leads to, and not in a level of its own.
bool is_fight(ChalType kind);

} // namespace vandrel
