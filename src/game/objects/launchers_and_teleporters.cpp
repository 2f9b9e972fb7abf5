// The pads that send the knight somewhere. They only set him going; he makes the journey himself.

#include "game/level/world.hpp"
#include "game/objects/placed_object.hpp"
#include "game/objects/wiring.hpp"

namespace vandrel {
namespace {

// Either kind of journey blocks both kinds of pad, so one can't start in the middle of another.
bool travelling(const GameState& state) {
    return state.play.teleuse != TeleUse::none || state.action.launching != Launching::none;
}

class Launcher : public PlacedObject {
public:
    using PlacedObject::PlacedObject;

private:
    struct Way {
        int x, y;
    };
    // By picture: right, left, up, down.
    static constexpr OneBased<Way, 4> ways{{{{1, 0}, {-1, 0}, {0, -1}, {0, 1}}}};

    void run() override {
        // With no launch under way each launcher clears the direction. The one that fires sets
        // launching before it aims, so launchers that run later in the same tick leave its
        // direction alone.
        if (state.action.launching == Launching::none) aim({0, 0});
        if (travelling(state) || !trodden(node)) return;
        put_knight_at(game, node.position() + cell_middle);
        state.action.launching = Launching::flying;
        aim(ways[node.picture()]);
    }

    void aim(Way way) {
        state.action.launchingdirx = way.x;
        state.action.launchingdiry = way.y;
    }
};

class Teleporter : public PlacedObject {
public:
    using PlacedObject::PlacedObject;

private:
    // Indexed by this pad's picture, giving the name of the other pad of its colour: picture 1
    // leads to telered2, picture 2 to telered1.
    static constexpr OneBased<std::string_view, 6> partners{
        {"telered2", "telered1", "teleblue2", "teleblue1", "telegreen2", "telegreen1"}};
    static constexpr Point landing_point{32, 46};
    static constexpr int pause = 135;

    void run() override {
        PlayState& play = state.play;
        // The pause set at departure holds back all teleporters, so the partner doesn't send him
        // straight back.
        if (play.telepause > 0 || travelling(state) || !reached(node["center"])) return;
        const Node* partner = node.parent()->find(partners[node.picture()]);
        // A pad without its partner on the same layer does nothing.
        if (!partner) return;

        put_knight_at(game, node.position() + landing_point);
        // The way is split into telespeed equal steps, in the ground's scale: 640 apart at scale 1
        // and telespeed 20 makes 32 per step.
        const Point step = (partner->position() - node.position()) * (game["ground"].scale_x / play.telespeed);
        play.telemovex = step.x;
        play.telemovey = step.y;
        play.telepause = pause;
        play.teleuse = TeleUse::disappear;
    }
};

} // namespace

void bind_launchers_and_teleporters(Game& game) {
    game.bind<Launcher>("Launchers");
    game.bind<Teleporter>("Teleporters");
}

} // namespace vandrel
