#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vandrel {

// A list of named texts, as requests and replies carry them: "name=value&name=value", URL-encoded.
class Form {
public:
    using Variable = std::pair<std::string, std::string>;

    Form() = default;
    Form(std::initializer_list<Variable> variables) : variables_(variables) {}

    // Nothing when the text is not a variable list. Of two variables with one name the later holds.
    static std::optional<Form> decode(std::string_view text);
    std::string encode() const;

    void set(std::string_view name, std::string value);
    void set(std::string_view name, double value);

    bool has(std::string_view name) const { return find(name) != nullptr; }
    const std::string* find(std::string_view name) const;

    // An absent variable reads as empty text, as not-a-number and as the whole number 0.
    std::string text(std::string_view name) const;
    double number(std::string_view name) const;
    int whole(std::string_view name) const;

    const std::vector<Variable>& variables() const { return variables_; }

private:
    std::vector<Variable> variables_;
};

} // namespace vandrel
