// Colour blocks and their switches, number pads, gates, and the blocks of ice and fire. They are all pictures of one
// clip, and speak to each other only through the state.

#include "game/items/popups.hpp"
#include "game/objects/debris.hpp"
#include "game/objects/placed_object.hpp"
#include "game/objects/wiring.hpp"

namespace vandrel {
namespace {

// Blocks and switches come in red, blue and green, and the pads from 1 to 5.
namespace picture {
constexpr int block_raised = 1;
constexpr int block_lowered = 13;
constexpr int switch_up = 7;
constexpr int switch_down = 10;
constexpr int pad_up = 21;
constexpr int pad_down = 26;

constexpr int gate_open = 16;
constexpr int trap_wall_open = 17;
constexpr int pad_gate = 20;
constexpr int coin_gate = 32;
constexpr int trap_wall_shut = 34;
constexpr int monster_gate = 35;
constexpr int monster_gate_open = 36;
constexpr int ice_block = 40;
constexpr int fire_block = 41;
} // namespace picture

constexpr int colors = 3;
constexpr int pads = 5;
constexpr int coins_wanted = 10;
constexpr int ice_breaker = 5;
constexpr int fire_breaker = 6;

// Values of `resetpads`. The level loop counts it down from `pads_failed` to `pads_idle`.
constexpr int pads_running = 0;
constexpr int pads_idle = 1;
constexpr int pads_failed = 11;

constexpr OneBased<Notice, colors> switch_notices{{Notice::redswitch, Notice::blueswitch, Notice::greenswitch}};
constexpr OneBased<Sound, pads> pad_tones{
    {Sound::pad1sound, Sound::pad2sound, Sound::pad3sound, Sound::pad4sound, Sound::pad5sound}};

class Mechanism : public PlacedObject {
public:
    Mechanism(Node& node, Game& game) : PlacedObject(node, game, Ending::retire) {}

private:
    // Its number among the `count` pictures from `one` or those from `other`; 0 when it shows none of them.
    int number_in(int one, int other, int count) const {
        for (const int first : {one, other}) {
            if (node.picture() >= first && node.picture() < first + count) return node.picture() - first + 1;
        }
        return 0;
    }

    void run() override {
        using namespace picture;
        if (const int color = number_in(block_raised, block_lowered, colors))
            return follow_color(color, block_raised, block_lowered);
        if (const int color = number_in(switch_up, switch_down, colors)) return run_switch(color);
        if (const int pad = number_in(pad_up, pad_down, pads)) return run_pad(pad);

        const PlayState& play = state.play;
        switch (node.picture()) {
        case pad_gate: return change_if(play.cancelnow || play.padsunlocked, gate_open);
        case coin_gate: return change_if(play.cancelnow || play.purplecoinsfound == coins_wanted, gate_open);
        case trap_wall_open: return change_if(play.trapwall, trap_wall_shut);
        case monster_gate:
            node["monstertext"].set_text(play.totalmonsters);
            return change_if(play.totalmonsters == 0, monster_gate_open);
        case ice_block: return run_ice_block();
        case fire_block: return run_fire_block();
        default: sleep(); // a mark on the floor, or a gate that has made its one move
        }
    }

    void change_if(bool due, int picture) {
        if (due) node.show(picture);
    }

    bool pressed() const {
        return state.play.teleuse == TeleUse::none && state.play.riding == Riding::none && reached(node);
    }

    bool chosen(int color) const { return state.play.switchcolor == static_cast<SwitchColor>(color); }

    void follow_color(int color, int up, int down) {
        if (state.play.switchcolor != SwitchColor::none) node.show((chosen(color) ? down : up) + color - 1);
    }

    void run_switch(int color) {
        if (!chosen(color) && pressed()) {
            state.play.switchcolor = static_cast<SwitchColor>(color);
            sparkle();
            popupscanner(game, switch_notices[color]);
            game.play(Sound::switchhit);
        }
        follow_color(color, picture::switch_up, picture::switch_down);
    }

    // A pad stays down while it counts for the sequence, or while he stands on it.
    void run_pad(int pad) {
        if (!pressed()) change_if(!state.play.pad[pad], picture::pad_up + pad - 1);
        else if (node.picture() < picture::pad_down) press_pad(pad);
    }

    void press_pad(int pad) {
        PlayState& play = state.play;
        if (pad == 1) play.resetpads = pads_running;
        if (play.resetpads > pads_idle) return;

        node.show(picture::pad_down + pad - 1);
        if (play.resetpads == pads_idle) game.play(Sound::padhit);
        else if (pad == 1 || play.pad[pad - 1]) count_pad(pad);
        else play.resetpads = pads_failed;
    }

    void count_pad(int pad) {
        state.play.pad[pad] = true;
        game.play(pad_tones[pad]);
        sparkle();
        if (pad < pads) return;
        state.play.padsunlocked = true;
        popupscanner(game, Notice::numberpads);
        game.play(Sound::unlocked);
    }

    void run_ice_block() {
        if (state.stats.weaponnumber != ice_breaker || !struck()) return;
        game.play(Sound::shatter);
        sparkle();
        burst_into(Debris::ice);
    }

    void run_fire_block() {
        if (state.stats.weaponnumber != fire_breaker || !struck()) return;
        game["ground"].add("Explosion2", node.position() + cell_heart);
        burst_into(Debris::red);
    }

    void burst_into(Debris kind) {
        throw_debris(game, game["ground"], {kind, 16, node.position() + cell_middle, 5, 5});
        node.remove();
    }
};

} // namespace

void bind_switches(Game& game) {
    game.bind<Mechanism>("Switches");
}

} // namespace vandrel
