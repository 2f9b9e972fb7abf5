/*
 * Reads the variables of a call and checks them on the way, so that a script gets either a value
 * of the right form or a `Refusal` with status 400 thrown past it. `key`, `number` and `record` go
 * through `text`, which refuses a missing variable; `typed` alone takes a missing one as empty.
 */
#include "server/scripts/call.hpp"

#include "records/number.hpp"
#include "records/text.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace vandrel::server {

Backend::Backend(ServiceOptions given)
    : options(std::move(given)), database(options.data_folder), passwords(options.cheap_hashing) {}

const std::string& Call::text(std::string_view name) const {
    const std::string* value = variables.find(name);
    if (!value) throw Refusal{400, fmt::format("{} is missing", name)};
    // The readers that return text give references into `variables`, which hold only as long as
    // the form keeps that entry.
    return *value;
}

const std::string& Call::key(std::string_view name) const {
    require_key(name, text(name));
    return text(name);
}

int Call::number(std::string_view name, int least, int most) const {
    const std::optional<int> value = read_whole(text(name), least < 0);
    if (!value || *value < least || *value > most) {
        throw Refusal{400, fmt::format("{} must be a whole number from {} to {}", name, least, most)};
    }
    return *value;
}

const std::string& Call::typed(std::string_view name, std::size_t longest) const {
    const std::string* found = variables.find(name);
    // `empty` is static, so the reference returned for a missing variable outlives the call.
    const std::string& value = found ? *found : empty;
    if (value.size() > longest) throw Refusal{400, fmt::format("{} is too long", name)};
    if (!is_typed_text(value)) throw Refusal{400, fmt::format("{} is not UTF-8, or holds a control character", name)};
    return value;
}

const std::string& Call::record(std::string_view name, Fault (*fault_of)(std::string_view)) const {
    if (const Fault fault = fault_of(text(name))) throw Refusal{400, fmt::format("{} is malformed: {}", name, *fault)};
    return text(name);
}

// Stands outside Call because it also checks text that is no form variable, such as the script's
// name in `town`.
void require_key(std::string_view name, std::string_view text) {
    if (!is_key(text) || text.size() > 64)
        throw Refusal{400, fmt::format("{} must be 1 to 64 letters and digits", name)};
}

} // namespace vandrel::server
