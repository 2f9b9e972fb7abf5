#include "play/script.hpp"

#include "engine/words.hpp"
#include "play/verbs.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <ranges>

namespace vandrel::play {
namespace {

template <InputEvent::Kind kind>
void mouse(Table& table, Arguments arguments) {
    table.point(kind, InputEvent::mouse, table.target(arguments[0]));
}

const std::map<std::string_view, void (*)(Table&, Arguments)> verbs{
    {"seed", seed},
    {"clock", set_clock},
    {"device", device},
    {"level", level},
    {"tile", tile},
    {"reply", reply},
    {"set", set},
    {"loaded", [](Table& table, Arguments arguments) { table.content.fraction = read_number(arguments[0]); }},
    {"start", start},
    {"quit", [](Table& table, Arguments) { table.quit(); }},
    {"enter", enter},
    {"leave", leave},
    {"place", place},
    {"stand", stand},
    {"put", put},
    {"tick", [](Table& table, Arguments arguments) { table.tick(read_whole(arguments[0])); }},
    {"key", key},
    {"click", [](Table& table, Arguments arguments) { table.click(arguments[0]); }},
    {"press", mouse<InputEvent::Kind::pointer_down>},
    {"release", mouse<InputEvent::Kind::pointer_up>},
    {"move", mouse<InputEvent::Kind::pointer_move>},
    {"type", [](Table& table, Arguments arguments) { table.type(fmt::to_string(fmt::join(arguments.from(0), " "))); }},
    {"touch", touch},
    {"monkey", monkey},
    {"walk", walk},
    {"strike", strike},
    {"fight", fight},
    {"expect", expect},
    {"until", until},
    {"print", print},
    {"shot", shot},
    {"paint", paint},
    {"looks", looks},
    {"survey", survey},
};

// Blanks part the words, except between double quotes; a word that begins with # starts a comment.
std::vector<std::string> command_words(std::string_view line) {
    std::vector<std::string> words;
    bool quoted = false;
    bool in_word = false;
    for (const char c : line) {
        if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
            in_word = false;
            continue;
        }
        if (c == '#' && !in_word) break;
        if (!std::exchange(in_word, true)) words.emplace_back();
        if (c == '"') quoted = !quoted;
        else words.back() += c;
    }
    if (quoted) throw std::runtime_error("a quote is left open");
    return words;
}

// The values of a table's row that a line is played for, and those of the rows of the tables around it, by column.
using Values = std::map<std::string, std::string, std::less<>>;

// A line of a scenario, and the rows of the tables that it is played for.
struct Line {
    int number;
    std::string text;
    std::string rows;
    Values values;
};

struct Scenario {
    std::string name;
    std::vector<Line> lines;
    int heading = 0;
};

std::runtime_error fault_at(const std::filesystem::path& path, int number, std::string_view what) {
    return std::runtime_error(fmt::format("{}:{}: {}", path.string(), number, what));
}

bool name_character(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// `$NAME` and `${NAME}` in a word or a scenario's name stand for the value in the column NAME. The name is written out:
// a column is never picked by another value.
std::string fill(std::string_view text, const Values& values) {
    std::string filled;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '$' || at + 1 == text.size() || (text[at + 1] != '{' && !name_character(text[at + 1]))) {
            filled += text[at];
            continue;
        }
        const bool braced = text[at + 1] == '{';
        std::size_t end = at + 1 + braced;
        while (end < text.size() && name_character(text[end])) ++end;
        const std::string_view name = text.substr(at + 1 + braced, end - at - 1 - braced);
        if (braced && (end == text.size() || text[end] != '}' || name.empty())) {
            throw std::runtime_error(text.find('}', end) == text.npos
                                         ? "a brace is left open"
                                         : fmt::format("'{}' is no column's name: a column is named outright", text));
        }
        const auto value = values.find(name);
        if (value == values.end()) throw std::runtime_error(fmt::format("no table has a column for ${}", name));
        filled += value->second;
        at = end - !braced;
    }
    return filled;
}

// Whether a text holds `$NAME` or `${...}`, which a row's value may not: it is written out, not filled from another.
bool refers(std::string_view text) {
    for (std::size_t at = text.find('$'); at != text.npos && at + 1 < text.size(); at = text.find('$', at + 1)) {
        if (text[at + 1] == '{' || name_character(text[at + 1])) return true;
    }
    return false;
}

// A table's columns and its rows, each with the line that it stands on.
struct Rows {
    std::vector<std::string> columns;
    std::vector<std::pair<int, std::vector<std::string>>> rows;

    // The values of a row, with those of the tables around it.
    Values values(const std::vector<std::string>& row, Values around) const {
        for (std::size_t column = 0; column < columns.size(); ++column) around[columns[column]] = row[column];
        return around;
    }

    // A column that a table around this one has too picks the rows: only those with the same value are played.
    bool agrees(const std::vector<std::string>& row, const Values& around) const {
        for (std::size_t column = 0; column < columns.size(); ++column) {
            const auto outer = around.find(columns[column]);
            if (outer != around.end() && outer->second != row[column]) return false;
        }
        return true;
    }
};

std::vector<std::string> command_words_at(const std::filesystem::path& path, const Line& line) {
    try {
        return command_words(line.text);
    } catch (const std::exception& error) {
        throw fault_at(path, line.number, error.what());
    }
}

// Reads the table whose heading stands at `lines[at]`, up to its `end`, which `at` is left on.
Rows read_rows(const std::filesystem::path& path, const std::vector<Line>& lines, std::size_t& at) {
    Rows table;
    const int heading = lines[at].number;
    const std::vector<std::string> words = command_words_at(path, lines[at]);
    table.columns.assign(words.begin() + 1, words.end());
    if (table.columns.empty()) throw fault_at(path, heading, "a table needs the names of its columns");
    for (const std::string& column : table.columns) {
        if (std::ranges::count(table.columns, column) > 1)
            throw fault_at(path, heading, "the column '" + column + "' is named twice");
        if (column.empty() || !std::ranges::all_of(column, name_character))
            throw fault_at(path, heading, "'" + column + "' is no column's name: it takes letters, digits and _");
    }
    while (++at < lines.size()) {
        std::vector<std::string> values = command_words_at(path, lines[at]);
        if (values.empty()) continue;
        if (values.size() == 1 && values[0] == "end") {
            // With no rows, what the table heads would be skipped, and pass without a word.
            if (table.rows.empty()) throw fault_at(path, heading, "the table has no rows");
            return table;
        }
        if (values.size() != table.columns.size())
            throw fault_at(path, lines[at].number,
                           fmt::format("the row has {} values for {} columns", values.size(), table.columns.size()));
        for (const std::string& value : values) {
            if (refers(value))
                throw fault_at(path, lines[at].number, "'" + value + "' is a row's value, which is written out");
        }
        table.rows.emplace_back(lines[at].number, std::move(values));
    }
    throw fault_at(path, heading, "the table has no 'end'");
}

std::string row_name(int number, const std::vector<std::string>& values) {
    return fmt::format("the row of line {} ({})", number, fmt::join(values, " "));
}

// A line played for a row, which it names after the rows around it.
Line for_row(const Line& line, const Rows& table, int number, const std::vector<std::string>& row,
             const Values& around) {
    const std::string name = row_name(number, row);
    return {line.number, line.text, line.rows.empty() ? name : line.rows + ", " + name, table.values(row, around)};
}

// Plays the lines after an `each` table once for each of its rows, with their values.
std::vector<Line> repeat_rows(const std::filesystem::path& path, const std::vector<Line>& lines) {
    std::vector<Line> played;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        const std::vector<std::string> words = command_words_at(path, lines[at]);
        if (!words.empty() && words[0] == "rows")
            throw fault_at(path, lines[at].number, "'rows' stands only at the top of a scenario: 'each' repeats lines");
        if (words.empty() || words[0] != "each") {
            played.push_back(lines[at]);
            continue;
        }
        const Line& heading = lines[at];
        const Rows table = read_rows(path, lines, at);
        bool any = false;
        for (const auto& [number, row] : table.rows) {
            if (!table.agrees(row, heading.values)) continue;
            any = true;
            std::vector<Line> block;
            for (std::size_t next = at + 1; next < lines.size(); ++next)
                block.push_back(for_row(lines[next], table, number, row, heading.values));
            std::ranges::move(repeat_rows(path, block), std::back_inserter(played));
        }
        if (!any) throw fault_at(path, heading.number, "no row of the table agrees with " + heading.rows);
        break;
    }
    return played;
}

// A scenario that begins with a `rows` table is played once for each of its rows, as a scenario of its own.
void add_scenarios(const std::filesystem::path& path, Scenario own, const std::vector<Line>& prelude,
                   std::vector<Scenario>& scenarios) {
    const auto first =
        std::ranges::find_if(own.lines, [&](const Line& line) { return !command_words_at(path, line).empty(); });
    std::vector<Scenario> made;
    if (first != own.lines.end() && command_words_at(path, *first)[0] == "rows") {
        std::size_t at = first - own.lines.begin();
        const Rows table = read_rows(path, own.lines, at);
        for (const auto& [number, row] : table.rows) {
            Scenario one;
            try {
                one.name = fill(own.name, table.values(row, {}));
            } catch (const std::exception& error) {
                throw fault_at(path, own.heading, error.what());
            }
            if (one.name == own.name) one.name += fmt::format(", {}", fmt::join(row, " "));
            for (std::size_t next = at + 1; next < own.lines.size(); ++next)
                one.lines.push_back(for_row(own.lines[next], table, number, row, {}));
            made.push_back(std::move(one));
        }
    } else {
        made.push_back(std::move(own));
    }
    for (Scenario& scenario : made) {
        std::vector<Line> lines = repeat_rows(path, prelude);
        std::ranges::move(repeat_rows(path, scenario.lines), std::back_inserter(lines));
        scenarios.push_back({std::move(scenario.name), std::move(lines)});
    }
}

// Whatever stands before the first `scenario` line is played at the start of each.
std::vector<Scenario> read_scenarios(const std::filesystem::path& path) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot read " + path.string());
    std::vector<Line> prelude;
    std::vector<Scenario> own;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        constexpr std::string_view heading = "scenario ";
        if (line.starts_with(heading)) own.push_back({line.substr(heading.size()), {}, number});
        else (own.empty() ? prelude : own.back().lines).push_back({number, line, {}, {}});
    }
    if (own.empty()) throw std::runtime_error(path.string() + " holds no scenario");
    std::vector<Scenario> scenarios;
    for (Scenario& scenario : own) add_scenarios(path, std::move(scenario), prelude, scenarios);
    return scenarios;
}

// The words of a line, with the values of its rows filled into each after the line is split, so that a value stays one
// word however many blanks it holds. What a line does is written out: a command is never a value.
std::vector<std::string> filled_words(const Line& line) {
    std::vector<std::string> words = command_words(line.text);
    if (line.rows.empty() || words.empty()) return words;
    if (words[0].find('$') != std::string::npos) throw std::runtime_error("a command is written out, not a value");
    for (std::string& word : words | std::views::drop(1)) word = fill(word, line.values);
    return words;
}

void play_words(Table& table, const std::vector<std::string>& words) {
    if (words.empty()) return;
    const auto verb = verbs.find(words[0]);
    if (verb == verbs.end()) throw std::runtime_error("there is no verb '" + words[0] + "'");
    verb->second(table, Arguments(std::span(words).subspan(1)));
}

bool play_scenario(const Shared& shared, const std::filesystem::path& file, const Scenario& scenario) {
    const auto table = std::make_unique<Table>(shared);
    for (const Line& line : scenario.lines) {
        try {
            play_words(*table, filled_words(line));
        } catch (const std::exception& error) {
            fmt::print("{}:{}: {}{}: {}\n", file.string(), line.number, scenario.name,
                       line.rows.empty() ? "" : ", in " + line.rows, error.what());
            return false;
        }
    }
    return true;
}

} // namespace

void play_line(Table& table, std::string_view line) {
    play_words(table, command_words(line));
}

Tally play_file(const Shared& shared, const std::filesystem::path& file, std::string_view only) {
    Tally tally;
    for (const Scenario& scenario : read_scenarios(file)) {
        if (scenario.name.find(only) == scenario.name.npos) continue;
        ++(play_scenario(shared, file, scenario) ? tally.passed : tally.failed);
    }
    return tally;
}

} // namespace vandrel::play
