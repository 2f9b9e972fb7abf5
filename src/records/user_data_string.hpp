#pragma once

#include "records/fault.hpp"
#include "records/one_based.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vandrel {

// An account's whole progress, in its stored order. Any field may be not-a-number, which is stored as "?".
struct UserDataString {
    template <int N>
    using Numbers = OneBased<double, N>;

    double maxhealth = 0, health = 0, maxostrapoints = 0, ostrapoints = 0;
    double duckstraded = 0, tokens = 0, currentmap = 0, mapx = 0, mapy = 0;
    Numbers<4> equip;
    double badges = 0;
    Numbers<4> equipam;
    double playerlevel = 0;
    Numbers<8> special;
    double gnit = 0, savedorders = 0, monstercamps = 0, monstercampskilled = 0;
    Numbers<5> starman;
    double todaysorderscomplete = 0, stamina = 0, theyear = 0, musiconoff = 0, voiceonoff = 0;
    Numbers<5> house;
    Numbers<10> build;

    // The oldest records end before these stats.
    double graphiclevel = 0, kills = 0, bosses = 0;
    double eattacos = 0, eatwaffles = 0, eatbeer = 0, eatburgers = 0, eatpops = 0;
    Numbers<10> quarry;
    double chalsubcode = 0, chalbonus = 0, adsturnedoff = 0, androidbuttons = 0;

    Numbers<30> map;
    Numbers<48> storeditemn, storeditema;
    Numbers<48> itemn, itema;
    Numbers<50> duck;
    Numbers<400> t; // the chest timers
    Numbers<40> heart, ostra;

    bool operator==(const UserDataString&) const = default;
};

// Reads a record, rounding every field and completing the stats that an older record lacks; `draw` gives a number in
// [0, 1) if the prize place is one of them. Nothing when sections are missing, as in the empty record of an account
// that has never saved.
std::optional<UserDataString> read_user_data(std::string_view text, const std::function<double()>& draw);

// Writes rounded, plain decimals only, so that no field can hold a separator.
std::string write_user_data(const UserDataString& record);

// Why the text is not a whole, storable record.
Fault user_data_fault(std::string_view text);

} // namespace vandrel
