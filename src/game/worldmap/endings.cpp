/*
 * Drives the card that closes a challenge or mini-quest, and then picks the knight's next level.
 * The card acts as its pictures are entered: the score list is chosen at 4 and the badge given at
 * 15, both before pay saves at 75. leave_after_ending is a separate step that looks at a
 * mini-quest first and at the order's kind after that. Both halves lean on running_kind, and the
 * level record carries the destination.
 */
#include "game/worldmap/endings.hpp"

#include "game/items/notices.hpp"
#include "game/play/leaving.hpp"
#include "game/shell/state/words.hpp"
#include "game/shell/training.hpp"
#include "records/number.hpp"

namespace vandrel {
namespace {

constexpr int quest_masters_level = 56;

// A fixed sum, and a gnit for every so many points; 0 points pays for none.
struct Reward {
    int sum = 0;
    int points_a_gnit = 0;
};

constexpr Reward mini_quest_reward{.points_a_gnit = 500};

Reward reward_for(ChalType kind) {
    switch (kind) {
    case ChalType::bigblobs: return {200};
    case ChalType::bigblobs2: return {300};
    case ChalType::superskull: return {350};
    case ChalType::hordes: return {500};
    case ChalType::stars: return {250};
    case ChalType::onmap2: return {100, 200};
    case ChalType::course: return {200, 200};
    // Kinds without a case of their own earn by points alone, one gnit for every 200.
    default: return {0, 200};
    }
}

std::string plus(int amount) {
    return "+ " + std::to_string(amount);
}

// Leaving comes first, since it looks at the area that is being left.
void leave_for(Game& game, std::string area, int code, EntryPoint entry) {
    // `area` and `code` were copied at the call, so a caller may pass fields of the level record
    // itself, whatever happens to them here.
    loadnewlevel(game);
    LevelRecord& level = game.state.level;
    level.areaname = std::move(area);
    level.levelcode = code;
    level.entrypoint = entry;
}

} // namespace

void EndingCard::entered(int picture) {
    switch (picture) {
    case 4:
        game.play(Sound::challengeover);
        choose_score_list();
        break;
    case 15: award_badge(); break;
    case 45: node["text2"].set_text(state.orders.challengescore); break;
    case 55: node["text3"].set_text(state.orders.startergnit); break;
    // Only shown; pay does not add this amount to the total.
    case 65: node["text4"].set_text(plus(state.play.gnitfound)); break;
    case 75: pay(); break;
    // The reward was added at picture 75, so this total already holds it.
    case 104:
        node["text6"].set_text(state.stats.gnit);
        gamesavedtext(game);
        break;
    default: break;
    }
}

void EndingCard::choose_score_list() {
    ScoreLists& scores = state.scores;
    const ChalType order = running_kind(state);
    if (kind_ == Kind::mini_quest || order == ChalType::linear) scores.topscorelist = state.level.areaname;
    else if (order == ChalType::course) scores.topscorelist = state.level.store[1].text();
    else scores.topscorelist = "0"; // or the save would put the score on whichever list was last viewed
    if (kind_ == Kind::mini_quest || order == ChalType::linear || order == ChalType::course)
        scores.goingtotopscores = true;
}

void EndingCard::award_badge() {
    // Neither a mini-quest nor training completes the day's order.
    if (kind_ == Kind::mini_quest || in_training(state)) return;
    state.orders.todaysorderscomplete = OrderProgress::done;
    ++state.stats.badges;
    node["badge"].play(2);
}

void EndingCard::pay() {
    DailyOrders& orders = state.orders;
    // A course with 1250 points pays 200 + 1250 / 200, which is 6.25 and rounds to 6: the card
    // shows "+ 206", with "+200" beside it as the fixed part.
    const auto [sum, points_a_gnit] = kind_ == Kind::mini_quest ? mini_quest_reward : reward_for(running_kind(state));
    const int for_points =
        points_a_gnit > 0 ? round_to_int(static_cast<double>(orders.challengescore) / points_a_gnit) : 0;
    const int finalgnit = sum + for_points;

    node["text5"].set_text(plus(finalgnit));
    if (sum > 0 && points_a_gnit > 0) node["extratext"].set_text("+" + std::to_string(sum));
    if (sum > 0) game.play(Sound::register_);
    state.stats.gnit += finalgnit;
    // Set before the save so that it is stored, while `challengemode` is cleared only once the
    // save has been called.
    orders.challengedone = true;
    game.ops.saveuserdata(game);
    orders.challengemode = ChallengeMode::none;
}

bool leave_after_ending(Game& game) {
    GameState& state = game.state;
    DailyOrders& orders = state.orders;
    LevelRecord& level = state.level;
    const ChalType kind = running_kind(state);

    // Taking the flag down here means the way back to the quest master is used once. It goes
    // before the order's kind, which may be set as well.
    if (std::exchange(orders.questmastermode, false)) {
        state.play.portaled = false;
        level.leveltype = 0;
        state.scores.goingtotopscores = true;
        leave_for(game, orders.savedquestmasterzone, quest_masters_level, EntryPoint::test);
    } else if (is_fight(kind) || kind == ChalType::stars) {
        return false;
    } else if (kind == ChalType::items) {
        level.leveltype = 0;
        leave_for(game, "treasureroom", game.random.whole(4) + 1, EntryPoint::test);
    } else if (kind == ChalType::onmap2) {
        leave_for(game, level.levelextra1area, level.levelextra1.whole(), EntryPoint::test);
    } else if (kind == ChalType::course) {
        // A course names no destination here; the area and code are left to what the level record
        // holds.
        orders.challengemode = ChallengeMode::turnoff;
        loadnewlevel(game);
    } else {
        orders.challengemode = ChallengeMode::turnoff;
        state.play.portaled = false;
        level.leveltype = 0;
        // `levelextra2area` holds the word for an entry point here, and an unknown word gives
        // none.
        const EntryPoint entry = from_word<EntryPoint>(level.levelextra2area).value_or(EntryPoint::none);
        leave_for(game, level.levelextra1area, level.levelextra1.whole(), entry);
    }
    return true;
}

bool is_fight(ChalType kind) {
    return kind == ChalType::hordes || kind == ChalType::bigblobs || kind == ChalType::bigblobs2 ||
           kind == ChalType::superskull;
}

} // namespace vandrel
