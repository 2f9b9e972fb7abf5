/*
 * Gives read, write and listing access to a GameState by field name. The functions share one
 * table, built on first use, and since its fields are in a sorted map, the listings follow name
 * order. A name that is not in the table gives an empty result or false, not an exception.
 */
#include "fields.hpp"

#include "field_list.hpp"
#include "field_table.hpp"

#include <fmt/format.h>

#include <cctype>
#include <map>
#include <vector>

namespace vandrel {

namespace {

const FieldTable& table() {
    static const FieldTable fields = [] {
        // No field may be added after this lambda returns, because offsets are measured from the
        // address of this model, which ends here.
        const GameState model;
        FieldTable made(model);
        list_fields(made, model);
        return made;
    }();
    return fields;
}

} // namespace

std::optional<std::string> read_field(const GameState& state, std::string_view name) {
    const auto found = table().fields().find(name);
    if (found == table().fields().end()) return std::nullopt;
    return found->second.read(state);
}

bool write_field(GameState& state, std::string_view name, std::string_view value) {
    const auto found = table().fields().find(name);
    return found != table().fields().end() && found->second.write(state, value);
}

std::string field_families() {
    struct Family {
        std::string pattern;
        // The first and last members by their numbers, with those numbers.
        std::pair<std::vector<int>, std::string_view> first, last;
        int size = 0;
    };
    std::vector<Family> families;
    std::map<std::string, std::size_t, std::less<>> found;
    for (const auto& [name, field] : table().fields()) {
        std::string pattern;
        std::vector<int> numbers;
        for (std::size_t at = 0; at < name.size(); ++at) {
            if (!std::isdigit(static_cast<unsigned char>(name[at]))) {
                pattern += name[at];
                continue;
            }
            // Only the first digit of a run adds a # and a new number; later digits extend that
            // number, so item64n gives item#n with 6, then 64.
            if (at == 0 || !std::isdigit(static_cast<unsigned char>(name[at - 1]))) {
                pattern += '#';
                numbers.push_back(0);
            }
            numbers.back() = numbers.back() * 10 + (name[at] - '0');
        }
        const auto [at, added] = found.try_emplace(pattern, families.size());
        if (added) families.push_back({pattern, {numbers, name}, {numbers, name}});
        Family& family = families[at->second];
        // The numbers are compared before the names, so item2n comes before item10n, though the
        // map's text order has them the other way round.
        family.first = std::min(family.first, {numbers, name});
        family.last = std::max(family.last, {numbers, name});
        ++family.size;
    }
    std::string listing;
    for (const Family& family : families) {
        if (family.size == 1) listing += fmt::format("{}\n", family.first.second);
        else listing += fmt::format("{:<20} {} to {}\n", family.pattern, family.first.second, family.last.second);
    }
    return listing;
}

std::string dump_fields(const GameState& state) {
    std::string dump;
    for (const auto& [name, field] : table().fields()) dump += name + '=' + field.read(state) + '\n';
    return dump;
}

} // namespace vandrel
