#include "play/script.hpp"

#include "engine/words.hpp"
#include "play/verbs.hpp"

#include <fmt/format.h>

#include <fstream>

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

struct Scenario {
    std::string name;
    std::vector<std::pair<int, std::string>> lines;
};

// Whatever stands before the first `scenario` line is played at the start of each.
std::vector<Scenario> read_scenarios(const std::filesystem::path& path) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot read " + path.string());
    Scenario prelude{path.stem().string()};
    std::vector<Scenario> scenarios;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        constexpr std::string_view heading = "scenario ";
        if (line.starts_with(heading)) scenarios.push_back({line.substr(heading.size()), prelude.lines});
        else (scenarios.empty() ? prelude : scenarios.back()).lines.emplace_back(number, line);
    }
    if (scenarios.empty()) throw std::runtime_error(path.string() + " holds no scenario");
    return scenarios;
}

bool play_scenario(const Shared& shared, const std::filesystem::path& file, const Scenario& scenario) {
    const auto table = std::make_unique<Table>(shared);
    for (const auto& [number, line] : scenario.lines) {
        try {
            play_line(*table, line);
        } catch (const std::exception& error) {
            fmt::print("{}:{}: {}: {}\n", file.string(), number, scenario.name, error.what());
            return false;
        }
    }
    return true;
}

} // namespace

void play_line(Table& table, std::string_view line) {
    const std::vector<std::string> words = command_words(line);
    if (words.empty()) return;
    const auto verb = verbs.find(words[0]);
    if (verb == verbs.end()) throw std::runtime_error("there is no verb '" + words[0] + "'");
    verb->second(table, Arguments(std::span(words).subspan(1)));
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
