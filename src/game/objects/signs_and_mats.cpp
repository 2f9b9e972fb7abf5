#include "game/objects/placed_object.hpp"
#include "game/objects/wiring.hpp"
#include "game/play/player.hpp"

#include <algorithm>

namespace vandrel {
namespace {

// Pictures of the sign's pop-up.
constexpr int opening = 2;
constexpr int fully_open = 10;

// Walking up into a mat opens the level's store of its picture's number, once for each time that he comes.
class StoreMat : public PlacedObject {
public:
    using PlacedObject::PlacedObject;

private:
    void run() override {
        if (!node.touches(walking_sensor(game))) touching_ = false;
        else if (state.action.movingud == Direction::up && !std::exchange(touching_, true)) open_store();
    }

    void open_store() {
        state.action.movingud = Direction::off;
        state.store.storenumber = state.level.store[node.picture()].whole();
        game["allstores"].play(2);
    }

    bool touching_ = false;
};

// The clip's first three pictures are the boards, and the next three the places from which they are read.
class SignZone : public PlacedObject {
public:
    using PlacedObject::PlacedObject;

private:
    static constexpr int boards = 3;

    bool settle() override { return node.picture() > boards; }

    void run() override {
        if (reached(node)) {
            // The zone that he has just left closes the pop-up when this one is a second copy, without a name.
            if (!showsign_ || game["signposts"].picture() > fully_open) open();
        } else if (showsign_ && !in_a_named_zone()) {
            close();
        }
    }

    bool in_a_named_zone() const {
        const auto zones = {"signpost1zone", "signpost2zone", "signpost3zone"};
        return std::any_of(zones.begin(), zones.end(),
                           [this](const char* zone) { return reached(game["ground.back"][zone]); });
    }

    void open() {
        game.play(Sound::pop);
        showsign_ = true;
        state.map.messagenowtext = state.level.messagetext[node.picture() - boards];
        game["signposts"].play(opening)["posts.signtext"].set_text(state.map.messagenowtext);
    }

    void close() {
        showsign_ = false;
        state.map.messagenowtext = "off";
        game["signposts"].play("close");
    }

    bool showsign_ = false;
};

} // namespace

void bind_signs_and_mats(Game& game) {
    game.bind<StoreMat>("StoreMat");
    game.bind<SignZone>("Signposts");
}

} // namespace vandrel
