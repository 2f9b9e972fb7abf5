/*
 * Turns the stored text of an account's progress into a record and back, and names what is wrong
 * with such text. One walk, each_number, sets the order of the numbers for both reading and
 * writing, so the two agree. Reading is lenient: it passes over extra sections and fills in later
 * stats. user_data_fault is strict and changes nothing.
 */
#include "records/user_data_string.hpp"

#include "records/fields.hpp"
#include "records/number.hpp"
#include "records/text.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace vandrel {
namespace {

constexpr std::size_t section_count = 10;
constexpr std::size_t unused_section = 6;
// The counts must match what each_number visits: section 0 has 56 numbers up to the end of build
// and 22 after it, which makes 78.
constexpr std::array<std::size_t, section_count> most_fields{78, 30, 96, 48, 48, 50, 0, 400, 40, 40};
// The oldest records end before the stats that the reader completes.
constexpr std::array<std::size_t, section_count> fewest_fields{56, 30, 96, 48, 48, 50, 0, 400, 40, 40};
// Far more than a number of the game needs, far less than the digits of the largest double.
constexpr std::size_t longest_field = 24;

template <typename Visit>
void visit_numbers(Visit& visit, auto& field) {
    if constexpr (requires { field.begin(); }) {
        for (auto& member : field) visit(member);
    } else {
        visit(field);
    }
}

// Visits the numbers of one section in their stored order.
template <typename Record, typename Visit>
void each_number(Record& r, std::size_t section, Visit visit) {
    // The comma fold runs from left to right, so the order of the arguments below is the stored
    // order; moving one would put stored numbers into the wrong fields.
    const auto all = [&](auto&... fields) { (visit_numbers(visit, fields), ...); };
    switch (section) {
    case 0:
        return all(r.maxhealth, r.health, r.maxostrapoints, r.ostrapoints, r.duckstraded, r.tokens, r.currentmap,
                   r.mapx, r.mapy, r.equip, r.badges, r.equipam, r.playerlevel, r.special, r.gnit, r.savedorders,
                   r.monstercamps, r.monstercampskilled, r.starman, r.todaysorderscomplete, r.stamina, r.theyear,
                   r.musiconoff, r.voiceonoff, r.house, r.build, r.graphiclevel, r.kills, r.bosses, r.eattacos,
                   r.eatwaffles, r.eatbeer, r.eatburgers, r.eatpops, r.quarry, r.chalsubcode, r.chalbonus,
                   r.adsturnedoff, r.androidbuttons);
    case 1: return all(r.map);
    case 2: return all(r.storeditemn, r.storeditema);
    case 3: return all(r.itemn);
    case 4: return all(r.itema);
    case 5: return all(r.duck);
    case 7: return all(r.t);
    case 8: return all(r.heart);
    case 9: return all(r.ostra);
    default: return;
    }
}

// Only a not-a-number is replaced, so a stored 0 stays 0. It must run after the sections are read.
void complete(UserDataString& r, const std::function<double()>& draw) {
    const auto fall_back = [](double& field, double value) {
        if (std::isnan(field)) field = value;
    };
    fall_back(r.graphiclevel, 1);
    for (double* count : {&r.kills, &r.bosses, &r.eattacos, &r.eatwaffles, &r.eatbeer, &r.eatburgers, &r.eatpops,
                          &r.chalsubcode, &r.adsturnedoff}) {
        fall_back(*count, 0);
    }
    for (double& uses : r.quarry) fall_back(uses, 5);
    // With a draw in [0, 1) the sum lies in [1, 30) and rounds to a place from 1 to 30: 0.99 gives
    // 29.71, so 30. Nothing is drawn when the field already holds a number.
    if (std::isnan(r.chalbonus)) r.chalbonus = round_half_up(1 + 29 * draw());
}

// "?" stands for not-a-number. Records of older versions may hold fractions, such as 385.1.
bool is_written_field(std::string_view field) {
    return field == "?" || is_written_decimal(field, longest_field);
}

} // namespace

std::optional<UserDataString> read_user_data(std::string_view text, const std::function<double()>& draw) {
    const auto sections = split(text, section_separator);
    if (sections.size() < section_count) return std::nullopt;

    UserDataString record;
    for (std::size_t section = 0; section < section_count; ++section) {
        const FieldReader fields(sections[section], "a");
        std::size_t position = 0;
        // The position starts at 0 in each section and moves on with every number visited.
        each_number(record, section, [&](double& field) { field = round_half_up(fields.number_at(position++)); });
    }
    complete(record, draw);
    return record;
}

std::string write_user_data(const UserDataString& record) {
    std::string text;
    for (std::size_t section = 0; section < section_count; ++section) {
        FieldWriter write('a');
        // An infinity becomes "?" too, not only a not-a-number.
        each_number(record, section,
                    [&](double field) { write(std::isfinite(field) ? number_text(round_half_up(field)) : "?"); });
        // Section 6 has no numbers, yet its separator is written, which keeps sections 7 to 9 in
        // their places.
        if (section > 0) text += section_separator;
        text += write.text;
    }
    return text;
}

Fault user_data_fault(std::string_view text) {
    const auto sections = split(text, section_separator);
    if (sections.size() != section_count) return "a record has ten sections";
    if (!sections[unused_section].empty()) return "section 6 of a record is empty";

    for (std::size_t section = 0; section < section_count; ++section) {
        // Even empty text splits into one piece, which would be over this section's limit of 0.
        if (section == unused_section) continue;
        const std::string name = "section " + std::to_string(section);
        // A trailing "a" counts as one more, empty field: 30 numbers closed by an "a" make 31, too
        // many for section 1.
        const auto fields = split(sections[section], "a");
        if (fields.size() < fewest_fields[section]) return name + " of the record is cut short";
        if (fields.size() > most_fields[section]) {
            return name + " of the record has more than " + std::to_string(most_fields[section]) + " fields";
        }
        const auto odd = std::find_if_not(fields.begin(), fields.end(), is_written_field);
        if (odd != fields.end()) {
            return "field " + std::to_string(odd - fields.begin()) + " of " + name + " is not a plain number";
        }
    }
    return std::nullopt;
}

} // namespace vandrel
