#include "fields.hpp"

#include "field_list.hpp"
#include "field_table.hpp"

namespace vandrel {

namespace {

const FieldTable& table() {
    static const FieldTable fields = [] {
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

std::string dump_fields(const GameState& state) {
    std::string dump;
    for (const auto& [name, field] : table().fields()) dump += name + '=' + field.read(state) + '\n';
    return dump;
}

} // namespace vandrel
