#pragma once

#include "records/one_based.hpp"

#include <string>

namespace vandrel {

// `topname1` and `topscore1` onward, shown as they arrive.
struct ScoreRow {
    std::string name;
    std::string score = "0";
};

struct ScoreLists {
    OneBased<ScoreRow, 10> top;
    std::string topscorelist = "0";  // the key of the list asked for; also sent with each save
    std::string topscorelist2 = "0"; // the key of the list on show
    bool topscoresloaded = false;
    bool goingtotopscores = false; // the overlay's next closing leads to the list
};

// Only an account's game is saved. A guest's is `none` until the map has loaded once.
enum class SavingGame { none, account, guest };
constexpr const char* words(SavingGame) {
    return "0 1 x";
}

struct AccountSession {
    std::string username; // empty for a guest
    std::string usertest; // what is being checked or sent
    std::string passtest;
    std::string email;
    SavingGame savinggame = SavingGame::none;

    // The login that the device remembers.
    bool sharemade = false;
    std::string saveduser;
    std::string password;

    // The news line, and the values at the last one.
    bool firstsave = false; // those values have been taken
    int postpause = 0;      // a save sends news only while this is below 0
    std::string poststring = "0";
    std::string itempoststring;
    int showoffgnit = 0;
    int showofftokens = 0;
    int showoffducks = 0;
    int showoffhearts = 0;
    int showoffostra = 0;
};

} // namespace vandrel
