/*
 * Hangs the knight's attacks and teleports on single pictures of his animations. While attackpress
 * is set, the chooser clips go from one random swing to the next, and each swing strikes on its
 * own picture, taking along any shot or cast that is due. Charged attacks strike once with a bonus
 * and end the attack themselves. The tables hold clip names and picture numbers, so they must
 * change together with the artwork.
 */
#include "game/play/swings.hpp"

#include "game/play/combat.hpp"
#include "game/play/poses.hpp"
#include "game/play/scroll.hpp"
#include "game/play/shots.hpp"
#include "game/shell/voices.hpp"

namespace vandrel {
namespace {

struct Swing {
    const char* clip;
    const char* area;
    int strikes_on;
};

constexpr Swing swings[] = {
    {"Vandrel_Attack1_78", "lr", 5},   {"Vandrel_Attack2_81", "lr", 5},       {"Vandrel_Attack4_82", "lr", 4},
    {"Vandrel_AttackUp1_84", "up", 4}, {"Vandrel_AttackDown1_87", "down", 3},
};

// It chooses the next swing on its first picture and on the last of each segment.
struct Chooser {
    const char* clip;
    std::array<int, 6> chooses_on;
};

constexpr Chooser choosers[] = {
    {"Vandrel_AttackMelee_77", {1, 9, 18, 27, 36, 45}},
    {"Vandrel_AttackUp_83", {1, 9, 19, 29, 40, 51}},
    {"Vandrel_AttackDown_86", {1, 9, 19, 29, 39, 49}},
};

struct ChargedAttack {
    const char* clip;
    const char* area;
    // Added to the knight's attackpower: with a power of 10, the second row hits for 18.
    int bonus;
    int strikes_on;
    int ends_on;
};

constexpr ChargedAttack charged_attacks[] = {
    {"Vandrel_Super2_98", "charge1", 6, 24, 32},
    {"Vandrel_Super3_99", "charge2", 8, 16, 43},
    {"Vandrel_Super4_100", "charge2", 12, 35, 43},
};

constexpr int beam_sword = 7;

// A cast, a power's shot and a weapon's own shot all leave with a swing, and one swing may carry several.
void release_what_rides_on_swing(Game& game) {
    GameState& state = game.state;
    PlayerAction& action = state.action;
    // A cast takes the place of the projspecial shot on this swing, but not of the shots further
    // down.
    if (action.fishcastnow == FishCast::asked)
        game["fore.enemies"].add("FishingFloater", game["ground.playershadow"].position() + Point{0, -30});
    else if (state.shots.projspecial) shootprojspecial(game);

    const int weapon = state.stats.weaponnumber;
    if (state.powers.powerupweapon == PowerUpWeapon::starting && (weapon == 5 || weapon == 6 || weapon == 15))
        shootprojspecial(game);

    // Clearing the flag as it is read makes one request give one shot.
    if (!std::exchange(action.weaponshooting, false)) return;
    // With the press cleared, the next choose_swing stops the chooser, so the attack ends after
    // this shot unless attackpress is set again.
    action.attackpress = false;
    if (!state.powers.mushroomostra) state.stats.ostrapoints -= action.weaponshooterostra;
    shootprojspecial(game);
}

void strike(Game& game, const Swing& swing) {
    PlayerAction& action = game.state.action;
    Node& area = game["attackpatterns"].move_to(knight_on_screen(game));
    area.show(swing_area(swing.area, action.attackrange)).scale_x = action.walkingdirx;

    if (game.state.stats.weaponnumber == beam_sword) beamswords(game);
    game.play(game.random.pick({Sound::swish1, Sound::swish2, Sound::swish3, Sound::swish4}));
    release_what_rides_on_swing(game);
    action.actionmove = true;
}

void choose_swing(Game& game, Node& chooser) {
    // A pause counts as letting go, so it too ends the attack at the next choice.
    if (game.state.action.attackpress && !game.state.play.paused()) {
        chooser.play("attack" + std::to_string(game.random.index(5) + 1))["swing"].play(1);
        return;
    }
    chooser.stop();
    game.state.action.attacking = false;
}

void wire_attacks(Game& game) {
    Stage& stage = game.stage;
    // The handlers keep references to the rows, so the tables must stay static and these loops
    // must not copy a row.
    for (const Swing& swing : swings)
        stage.on_picture(swing.clip, swing.strikes_on, [&](Node&) { strike(game, swing); });
    for (const Chooser& chooser : choosers) {
        for (const int picture : chooser.chooses_on)
            stage.on_picture(chooser.clip, picture, [&](Node& node) { choose_swing(game, node); });
    }
    for (const ChargedAttack& attack : charged_attacks) {
        stage.on_picture(attack.clip, attack.strikes_on, [&](Node&) {
            strike_special(game, attack.area, knight_on_screen(game), game.state.action.attackpower + attack.bonus);
        });
        stage.on_picture(attack.clip, attack.ends_on, [&](Node&) { game.state.action.attacking = false; });
    }
}

void wire_teleport(Game& game) {
    Stage& stage = game.stage;
    stage.on_picture("Vandrel_Disappear_73", 16, [&](Node&) { game["ground.playershadow"].alpha = 0; });
    stage.on_picture("Vandrel_Disappear_73", 30, [&](Node&) {
        // From here until the last handler below sets none again, tick_terrain does not read the
        // ground under him.
        game.state.play.teleuse = TeleUse::gliding;
        game.state.play.teleglide = 15;
    });
    stage.on_picture("Vandrel_Appear_75", 21, [&](Node&) { game["ground.playershadow"].alpha = 1; });
    stage.on_picture("Vandrel_Appear_75", 30, [&](Node&) { game.state.play.teleuse = TeleUse::none; });
}

// It hums for as long as it runs.
class ChargeAura : public GameActor {
public:
    using GameActor::GameActor;

    void entered(int picture) override {
        // hum_ holds the channel while it sounds, and 0 when there is none. Picture 1 stops the
        // old hum before picture 2 starts the next, so a new round of the clip does not stack a
        // second hum on the first.
        if (picture == 1 && hum_ != 0) game.ports.audio.stop_effect(std::exchange(hum_, 0));
        if (picture == 2) hum_ = game.play(Sound::chargingupfx);
    }

private:
    Audio::Channel hum_ = 0;
};

} // namespace

void wire_knight_animations(Game& game) {
    wire_attacks(game);
    wire_teleport(game);
    game.bind<ChargeAura>("ChargeAura_194");
}

} // namespace vandrel
