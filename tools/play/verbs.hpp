#pragma once

#include "play/table.hpp"

#include <span>

// The commands of a scenario, as docs/scenarios.md gives them. Each throws when it fails.

namespace vandrel::play {

// The words after the verb. Asking for one that is not there fails the scenario.
class Arguments {
public:
    explicit Arguments(std::span<const std::string> words) : words_(words) {}

    std::size_t size() const { return words_.size(); }
    const std::string& operator[](std::size_t index) const;
    std::span<const std::string> from(std::size_t index) const { return words_.subspan(std::min(index, size())); }

private:
    std::span<const std::string> words_;
};

// "COLUMN,ROW", or "WxH" with "x" as the separator.
std::pair<int, int> read_pair(std::string_view word, std::string_view separator = ",");

// Setting the stage
void seed(Table& table, Arguments arguments);
void set_clock(Table& table, Arguments arguments);
void device(Table& table, Arguments arguments);
void level(Table& table, Arguments arguments);
void tile(Table& table, Arguments arguments);
void reply(Table& table, Arguments arguments);
void set(Table& table, Arguments arguments);

// Getting about
void start(Table& table, Arguments arguments);
void enter(Table& table, Arguments arguments);
void leave(Table& table, Arguments arguments);
void place(Table& table, Arguments arguments);
void stand(Table& table, Arguments arguments);
void put(Table& table, Arguments arguments);

// Input
void key(Table& table, Arguments arguments);
void touch(Table& table, Arguments arguments);
void monkey(Table& table, Arguments arguments);
void walk(Table& table, Arguments arguments);
void strike(Table& table, Arguments arguments);
void fight(Table& table, Arguments arguments);

// Looking
void expect(Table& table, Arguments arguments);
void until(Table& table, Arguments arguments);
void print(Table& table, Arguments arguments);
void shot(Table& table, Arguments arguments);
void paint(Table& table, Arguments arguments);
void looks(Table& table, Arguments arguments);
void survey(Table& table, Arguments arguments);

// What a name such as `health`, `node:iris.picture` or `sent:savedata.php` stands for.
std::string value_of(Table& table, std::string_view name);

} // namespace vandrel::play
