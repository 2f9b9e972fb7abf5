#pragma once

#include "records/one_based.hpp"

#include <string>

namespace vandrel {

// `onmap` becomes `onmap2` when its final fight starts.
enum class ChalType { none, linear, course, onmap, onmap2, items, stars, hordes, bigblobs, bigblobs2, superskull };
constexpr const char* words(ChalType) {
    return "0 linear course onmap onmap2 items stars hordes bigblobs bigblobs2 superskull";
}

// While `running`, `challengemodetype` holds the level type that runs.
enum class ChallengeMode { none, start, startcourse, starting, running, finishing, finished, turnoff };
constexpr const char* words(ChallengeMode) {
    return "0 start startcourse starting running finishing finished turnoff";
}

enum class ChallengeStart { none, starting, going };
constexpr const char* words(ChallengeStart) {
    return "0 1 going";
}

// `done` opens the prize portal; `lost` is a death in the alien ship.
enum class OrderProgress { open, done, prize_used, lost };
constexpr const char* words(OrderProgress) {
    return "0 1 2 3";
}

// The order fields that outlast a return to the title.
struct KeptOrders {
    std::string chalbonustext; // where the prize portal stands
    int chalbonuszone = 0;
    std::string chalbonusarea;
    std::string savedquestmasterzone; // the area to return to after a mini-quest
};

// The day's order, and the challenge or mini-quest that runs.
struct DailyOrders : KeptOrders {
    int chalcode = 0; // the type of the order's levels
    ChalType chaltype = ChalType::none;
    std::string chaltext;
    int chalvar1 = 0; // for a delivery, the item and the amount
    int chalvar2 = 0;
    int chalsubcode = 0;
    int chalbonus = 0;   // the prize portal's place, 1 to 30
    int savedorders = 0; // the order that the progress belongs to
    OrderProgress todaysorderscomplete = OrderProgress::open;

    int monstercamps = 30;
    int monstercampskilled = 0;
    OneBased<bool, 5> starman; // the stars found

    ChallengeMode challengemode = ChallengeMode::none;
    int challengemodetype = 0;
    ChallengeStart challengemodestarting = ChallengeStart::none;
    bool challengecomplete = false;
    int challengenumber = 0; // the level type of the challenge that ran
    int challengescore = 0;
    int challengedoors = 0;     // ticks for which exits under the knight are taken away
    bool challengedone = false; // the next save reports a score
    bool questmastermode = false;
    int startergnit = 0;

    // Puts a level type into `challengemode`. A plain level, of type 0, runs no challenge.
    void run_challenge(int leveltype) {
        challengemode = leveltype == 0 ? ChallengeMode::none : ChallengeMode::running;
        challengemodetype = leveltype;
    }
};

} // namespace vandrel
