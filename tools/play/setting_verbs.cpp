/*
 * Turns the words of a scenario line into changes to the settings, the clocks, the scripted
 * server's levels and replies, and the game's state. Words are fetched through `Arguments`, whose
 * indexing throws when one is missing, and malformed words end in a std::runtime_error. `level`
 * has to come before `tile`, because it leaves in `table.level` the level that `tile` paints.
 * `seed` and `device` write to the table's settings, which a game is made with, and pass the
 * change on to a game that already runs. `set` needs a game and so starts one if there is none.
 */
#include "play/verbs.hpp"

#include "engine/words.hpp"
#include "play/fields.hpp"
#include "records/text.hpp"

#include <fmt/format.h>

#include <cstdio>

namespace vandrel::play {
namespace {

// Splits at the first '=' only, so a value may hold more of them: "levelmusic=a=b" gives
// "levelmusic" and "a=b". "levelmusic=" gives an empty value.
std::pair<std::string, std::string> read_assignment(const std::string& word) {
    const auto equals = word.find('=');
    if (equals == word.npos) throw std::runtime_error("expected NAME=VALUE, found '" + word + "'");
    return {word.substr(0, equals), word.substr(equals + 1)};
}

// Both maps point into this one level and are built anew for each call, so no pointer outlives it.
void set_level_field(LevelString& level, const std::string& name, const std::string& value) {
    std::map<std::string, int*> numbers{{"levelstyle", &level.levelstyle},
                                        {"levelground", &level.levelground},
                                        {"levelcodenumber", &level.levelcodenumber},
                                        {"levelshade", &level.levelshade},
                                        {"leveloutdoors", &level.leveloutdoors},
                                        {"levelprize", &level.levelprize},
                                        {"leveltype", &level.leveltype},
                                        {"levelexitarea", &level.levelexitarea},
                                        {"levelexitareax", &level.levelexitareax},
                                        {"levelexitareay", &level.levelexitareay}};
    std::map<std::string, std::string*> texts{
        {"levelextra1", &level.levelextra1},         {"levelextra2", &level.levelextra2},
        {"levelmusic", &level.levelmusic},           {"challengemusic", &level.challengemusic},
        {"levelextra1area", &level.levelextra1area}, {"levelextra2area", &level.levelextra2area}};
    // The slots count from 1, and the size of `store` bounds the treasures too. The message texts
    // have a range of their own, hence the `has` before one is indexed.
    for (int n = 1; n <= level.store.size(); ++n) {
        numbers[fmt::format("treasure{}", n)] = &level.treasure[n];
        texts[fmt::format("treasuretype{}", n)] = &level.treasuretype[n];
        texts[fmt::format("store{}", n)] = &level.store[n];
        if (level.messagetext.has(n)) texts[fmt::format("message{}text", n)] = &level.messagetext[n];
    }
    // `contains` comes first because `[]` on an absent name would insert a null pointer, which
    // would then be written through. Only numeric fields go through `read_whole`; texts are taken
    // as they stand.
    if (numbers.contains(name)) *numbers[name] = read_whole(value);
    else if (texts.contains(name)) *texts[name] = value;
    else throw std::runtime_error("a level has no field '" + name + "'");
}

} // namespace

// The span does not check its own index, so every verb relies on this test to report a word that
// was left out.
const std::string& Arguments::operator[](std::size_t index) const {
    if (index >= size()) throw std::runtime_error("a word is missing");
    return words_[index];
}

// There must be exactly two sides: "12,3" gives {12, 3}, while "12" and "1,2,3" throw.
std::pair<int, int> read_pair(std::string_view word, std::string_view separator) {
    const auto sides = split(word, separator);
    if (sides.size() != 2) throw std::runtime_error(fmt::format("expected N{}N, found '{}'", separator, word));
    return {read_whole(sides[0]), read_whole(sides[1])};
}

void seed(Table& table, Arguments arguments) {
    table.settings.seed = static_cast<std::uint64_t>(read_whole(arguments[0]));
    // A running game gets a fresh generator, so its random numbers begin again from the seed at
    // this point.
    if (table.started()) table.game().random = Random(table.settings.seed);
}

void set_clock(Table& table, Arguments arguments) {
    using namespace std::chrono;
    const auto date = split(arguments[0], "-");
    const auto time = split(arguments[1], ":");
    // A third part of the time is accepted but not used: "12:00:30" counts as 12:00.
    if (date.size() != 3 || time.size() < 2)
        throw std::runtime_error("expected a date and a time like 2026-06-01 12:00");
    const year_month_day today = year(read_whole(date[0])) / read_whole(date[1]) / read_whole(date[2]);
    // Catches days that are numbers but not in the calendar, such as 2026-02-30, before either
    // clock is touched.
    if (!today.ok()) throw std::runtime_error("there is no such day");
    // The game's clock holds only the time of day, the server's the full date. Both are set from
    // the same words, so that they agree: 2026-06-01 12:00 gives the game {12, 0} and the server
    // noon on that day.
    table.clock.time = {read_whole(time[0]), read_whole(time[1])};
    table.server.now = sys_days(today) + hours(table.clock.time.hour) + minutes(table.clock.time.minute);
}

void device(Table& table, Arguments arguments) {
    const std::map<std::string, Device::Kind> kinds{
        {"desktop", Device::Kind::desktop}, {"touch", Device::Kind::touch}, {"web", Device::Kind::web}};
    if (!kinds.contains(arguments[0])) throw std::runtime_error("a device is desktop, touch or web");
    Device& device = table.settings.device;
    device.kind = kinds.at(arguments[0]);
    // Without a second word the width and height stay as they were.
    if (arguments.size() > 1) std::tie(device.width, device.height) = read_pair(arguments[1], "x");
    if (!table.started()) return;
    // The running game is given the device before it is resized, so the new kind is in place when
    // the new size arrives.
    table.game().settings.device = device;
    table.game().resize(device.width, device.height);
}

void level(Table& table, Arguments arguments) {
    const auto [width, height] = read_pair(arguments[2], "x");
    // Finds the level with this name and code or adds it. Adding further levels to a std::map does
    // not move this one, so the pointer kept in `table.level` stays good.
    LevelString& level = table.server.levels[{arguments[0], read_whole(arguments[1])}];
    // Assigns the whole level, so one that is declared again starts over and keeps no tiles or
    // fields from before.
    level = {.levelground = 1,
             .levelwidth = width,
             .levelheight = height,
             .levelshade = 1,
             .leveloutdoors = 0,
             .levelexitarea = 99,
             .levelmusic = "none",
             .messagetext = {},
             .levelextra1area = "",
             .levelextra2area = "",
             .challengemusic = ""};
    for (const std::string& word : arguments.from(3)) {
        const auto [name, value] = read_assignment(word);
        set_level_field(level, name, value);
    }
    // Comes last: if a field is refused above, `tile` goes on painting the level that was declared
    // before.
    table.level = &level;
}

void tile(Table& table, Arguments arguments) {
    if (!table.level) throw std::runtime_error("no level has been declared");
    LevelString& level = *table.level;
    for (const std::string& word : arguments.from(1)) {
        // A single cell has no "-", so front and back are the same word and the rectangle is one
        // cell. "0,0-2,1" covers three columns and two rows.
        const auto corners = split(word, "-");
        const auto [left, top] = read_pair(corners.front());
        const auto [right, bottom] = read_pair(corners.back());
        // Cells are stored row by row and count from 1: in a level 10 wide, column 2 of row 1 is
        // cell 1 * 10 + 2 + 1 = 13. `has` also refuses cells beyond what the level can store.
        if (right >= level.levelwidth || bottom >= level.levelheight ||
            !level.cells.has(bottom * level.levelwidth + right + 1)) {
            throw std::runtime_error(word + " lies outside the level");
        }
        for (int row = top; row <= bottom; ++row) {
            for (int column = left; column <= right; ++column)
                level.cells[row * level.levelwidth + column + 1] = read_whole(arguments[0]);
        }
    }
}

void reply(Table& table, Arguments arguments) {
    using Mode = ScriptedServer::Mode;
    ScriptedServer::Rule& rule = table.server.rules[arguments[0]];
    // "fail", "hold" and "release" change the mode alone and keep the overrides; "normal" clears
    // both.
    if (arguments[1] == "fail") rule.mode = Mode::fail;
    else if (arguments[1] == "hold") rule.mode = Mode::hold;
    else if (arguments[1] == "release") rule.mode = Mode::normal;
    else if (arguments[1] == "normal") rule = {};
    else {
        for (const std::string& word : arguments.from(1)) {
            const auto [name, value] = read_assignment(word);
            // Overrides gather over several `reply` lines for the same script, and setting them
            // leaves its mode alone.
            rule.overrides.set(name, value);
        }
    }
}

void set(Table& table, Arguments arguments) {
    std::size_t i = 0;
    // Takes NAME VALUE pairs and needs at least one. With four words `i` is 0, then 2, and stops
    // at 4; with three the second round throws for the missing value, after the first pair has
    // been written.
    do {
        if (!write_field(table.game().state, arguments[i], arguments[i + 1])) {
            throw std::runtime_error(
                fmt::format("there is no field '{}' that can hold '{}'", arguments[i], arguments[i + 1]));
        }
    } while ((i += 2) < arguments.size());
}

} // namespace vandrel::play
