/*
 * Fills in the braces of a text. substituted() takes the innermost pair, has Arithmetic turn its
 * inside into text, puts that in its place and looks again from the start until no } is left.
 * Arithmetic reads from the front, each method taking its part off rest_. sum() calls product(),
 * which calls factor(), and factor() comes back to sum() for a bracket, which gives the usual
 * order of operations.
 */
#include "bake/expression.hpp"

#include "engine/library.hpp"
#include "engine/words.hpp"
#include "records/number.hpp"

#include <cctype>
#include <cmath>

namespace vandrel::bake {
namespace {

// The dot belongs to a name so that tile.7.width and 1.5 are one word each. The cast is needed
// because isalnum is undefined for a negative char.
bool in_name(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}

class Arithmetic {
public:
    Arithmetic(std::string_view text, const Lookup& lookup) : rest_(text), lookup_(lookup) {}

    std::string value() {
        const std::string_view all = rest_;
        // A lone name gives its text unchanged, so it need not be a number. Anything else, even a
        // name with a space beside it, is worked out as a sum.
        if (const std::string_view word = name(); rest_.empty() && !word.empty() && !numeric(word))
            return lookup_(word);
        rest_ = all;
        const double result = sum();
        if (!rest_.empty()) throw ArtError("cannot work out {" + std::string(all) + "}");
        // Four decimals are kept: 10 / 3 goes through 33333 to 3.3333.
        return number_text(std::round(result * 1e4) / 1e4);
    }

private:
    static bool numeric(std::string_view word) {
        return std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '.';
    }

    // Spaces are dropped even when the answer is no; factor() relies on this, since name() skips
    // none itself.
    bool take(char c) {
        while (rest_.starts_with(' ')) rest_.remove_prefix(1);
        if (!rest_.starts_with(c)) return false;
        rest_.remove_prefix(1);
        return true;
    }

    std::string_view name() {
        std::size_t end = 0;
        while (end < rest_.size() && in_name(rest_[end])) ++end;
        const std::string_view word = rest_.substr(0, end);
        rest_.remove_prefix(end);
        return word;
    }

    double sum() {
        for (double value = product();;) {
            if (take('+')) value += product();
            else if (take('-')) value -= product();
            else return value;
        }
    }

    double product() {
        for (double value = factor();;) {
            if (take('*')) value *= factor();
            else if (take('/')) value /= factor();
            else if (take('%')) value = std::fmod(value, factor());
            else return value;
        }
    }

    double bracket() {
        // The opening bracket has been taken already.
        const double value = sum();
        if (!take(')')) throw ArtError("a bracket is left open");
        return value;
    }

    double factor() {
        if (take('-')) return -factor();
        if (take('(')) return bracket();
        const std::string_view word = name();
        if (word.empty()) throw ArtError("a number is missing");
        if (!take('(')) return read_number(numeric(word) ? std::string(word) : lookup_(word));
        if (word == "floor") return std::floor(bracket());
        if (word == "abs") return std::abs(bracket());
        // Transform works out the sine and cosine, so an angle here means the same as in the
        // engine.
        if (word == "sin") return Transform::placed({}, 1, 1, bracket()).b;
        if (word == "cos") return Transform::placed({}, 1, 1, bracket()).a;
        throw ArtError("unknown function '" + std::string(word) + "'");
    }

    std::string_view rest_;
    const Lookup& lookup_;
};

} // namespace

std::string substituted(std::string_view text, const Lookup& lookup) {
    std::string result(text);
    // Innermost first, so that one name can be built from another: {size_{kind}}.
    for (auto close = result.find('}'); close != result.npos; close = result.find('}')) {
        const auto open = result.rfind('{', close);
        if (open == result.npos) throw ArtError("a } has no {");
        const std::string inside = result.substr(open + 1, close - open - 1);
        result.replace(open, close - open + 1, Arithmetic(inside, lookup).value());
    }
    return result;
}

} // namespace vandrel::bake
