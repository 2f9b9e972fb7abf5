/*
 * Decodes a variable list into name and value pairs and encodes such pairs as text again. The
 * pairs stay in one vector in the order they came, duplicates included. The lookups all go through
 * find, which searches from the back, so the last of two equal names wins without decode having to
 * drop the first.
 */
#include "records/form.hpp"

#include "records/number.hpp"
#include "records/text.hpp"

#include <limits>

namespace vandrel {
namespace {

constexpr std::string_view hex_digits = "0123456789ABCDEF";

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

void append_escaped(std::string& out, std::string_view text) {
    for (const char& c : text) {
        if (is_key({&c, 1}) || c == '-' || c == '_' || c == '.') {
            out += c;
        } else {
            // A char may be signed, and a byte above 127 would then index hex_digits with a
            // negative number. Byte 233 gives 233 / 16 = 14 and 233 % 16 = 9, so "%E9".
            const auto byte = static_cast<unsigned char>(c);
            out += {'%', hex_digits[byte / 16], hex_digits[byte % 16]};
        }
    }
}

std::optional<std::string> unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i] == '+' ? ' ' : text[i];
            continue;
        }
        // Both digits must lie within the text: in "%4", i + 2 is 2 and so is the size, so the
        // whole text is refused.
        if (i + 2 >= text.size() || hex_value(text[i + 1]) < 0 || hex_value(text[i + 2]) < 0) return std::nullopt;
        out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
        i += 2;
    }
    return out;
}

} // namespace

std::optional<Form> Form::decode(std::string_view text) {
    Form form;
    for (const std::string_view pair : split(text, "&")) {
        // A doubled or trailing "&" does no harm, but a non-empty pair without "=" fails the whole
        // decode.
        if (pair.empty()) continue;
        const auto equals = pair.find('=');
        if (equals == std::string_view::npos) return std::nullopt;
        // Unescaping comes after the splitting, so that "%26" and "%3D" can stand for "&" and "="
        // within a value. Only the first "=" divides: "a=b=c" holds "b=c".
        auto name = unescaped(pair.substr(0, equals));
        auto value = unescaped(pair.substr(equals + 1));
        if (!name || !value) return std::nullopt;
        form.variables_.emplace_back(std::move(*name), std::move(*value));
    }
    return form;
}

std::string Form::encode() const {
    std::string text;
    for (const auto& [name, value] : variables_) {
        if (!text.empty()) text += '&';
        append_escaped(text, name);
        text += '=';
        append_escaped(text, value);
    }
    return text;
}

void Form::set(std::string_view name, std::string value) {
    // Erases every pair of that name, also duplicates that decode kept. The new value goes to the
    // end, so setting a variable again changes the order that encode writes.
    std::erase_if(variables_, [&](const Variable& variable) { return variable.first == name; });
    variables_.emplace_back(name, std::move(value));
}

void Form::set(std::string_view name, double value) {
    set(name, number_text(value));
}

const std::string* Form::find(std::string_view name) const {
    for (auto variable = variables_.rbegin(); variable != variables_.rend(); ++variable) {
        if (variable->first == name) return &variable->second;
    }
    return nullptr;
}

std::string Form::text(std::string_view name) const {
    const std::string* value = find(name);
    return value ? *value : std::string();
}

double Form::number(std::string_view name) const {
    const std::string* value = find(name);
    return value ? to_number(*value) : std::numeric_limits<double>::quiet_NaN();
}

int Form::whole(std::string_view name) const {
    return round_to_int(number(name));
}

} // namespace vandrel
