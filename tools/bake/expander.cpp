/*
 * Works out clips from their sources, recursively. use() names a call, binds its arguments to a
 * scope and has expand() walk the lines. Each line is filled in from the scope; blocks go to
 * expand_for() and expand_if(), which call expand() again, and plain lines to expand_line(), which
 * may call use() for another clip. Finished clips gather in clips_ and the drawings met on the way
 * in drawings_, so both are complete only after the last use().
 */
#include "bake/expander.hpp"

#include "bake/expression.hpp"
#include "engine/library.hpp"
#include "engine/words.hpp"

#include <fmt/format.h>

namespace vandrel::bake {
namespace {

// Turns endless nesting into a message.
class Deeper {
public:
    explicit Deeper(int& depth) : depth_(depth) {
        // The test comes before the count, for a constructor that throws has no destructor call to
        // undo it. lookup() and expand() share the one count.
        if (depth_ > 200) throw ArtError("this refers to itself");
        ++depth_;
    }
    ~Deeper() { --depth_; }

private:
    int& depth_;
};

bool opens_block(const SourceLine& line) {
    return line.words[0] == "for" || line.words[0] == "if";
}

// The first line with this word that is not inside a nested block.
std::size_t find_closing(std::span<const SourceLine> lines, std::string_view word) {
    int depth = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (depth == 0 && lines[i].words[0] == word) return i;
        // A block's start goes one level down and 'end' one up. After a 'for', the lines 'if',
        // 'end', 'end' give depths 1 and 0, and the third is the match.
        depth += opens_block(lines[i]) - (lines[i].words[0] == "end");
    }
    return lines.size();
}

// "name=value" in two, or nothing and the value.
std::pair<std::string, std::string> named(const std::string& argument) {
    // Only an '=' ahead of any quote or bracket splits a name off: size=2 is named, while "a=b"
    // and Lamp(on=1) are plain values.
    const auto cut = argument.find_first_of("=\"(");
    if (cut == argument.npos || argument[cut] != '=') return {"", argument};
    return {argument.substr(0, cut), argument.substr(cut + 1)};
}

// Takes the quotes off and leaves the escapes, for the text goes between quotes again.
std::string bare(const std::string& word) {
    return word.size() >= 2 && word.front() == '"' ? word.substr(1, word.size() - 2) : word;
}

std::vector<std::string> items_of(std::span<const std::string> words) {
    std::vector<std::string> items;
    for (const std::string& word : words) {
        const auto dots = word.find("..");
        if (dots == word.npos || word.find_first_of("\"(") != word.npos) {
            items.push_back(bare(word));
            continue;
        }
        const int last = read_whole(word.substr(dots + 2));
        // Both ends count, so 1..3 gives 1, 2 and 3, and 3..1 gives nothing.
        for (int n = read_whole(word.substr(0, dots)); n <= last; ++n) items.push_back(std::to_string(n));
    }
    return items;
}

bool holds(const std::string& left, const std::string& relation, const std::string& right) {
    // Equality compares text, so 1 and 1.0 differ; the orderings compare numbers.
    if (relation == "==") return bare(left) == bare(right);
    if (relation == "!=") return bare(left) != bare(right);
    if (relation == "<") return read_number(left) < read_number(right);
    if (relation == ">") return read_number(left) > read_number(right);
    if (relation == "<=") return read_number(left) <= read_number(right);
    if (relation == ">=") return read_number(left) >= read_number(right);
    throw ArtError("unknown comparison '" + relation + "'");
}

} // namespace

std::string Expander::use(std::string_view word) {
    const Call call(word);
    const ClipSource& source = source_of(call);
    const std::string key = fmt::format("{}({})", call.name, fmt::join(call.arguments, ","));
    // This test must precede the next, since names_ holds the key from the start of the expansion
    // and would hand out the name of a clip still being built.
    if (unfinished_.contains(key)) throw ArtError("'" + call.name + "' is inside itself");
    if (names_.contains(key)) return names_[key];

    const std::string name = call.arguments.empty() ? call.name : call.name + "#" + fingerprint(key).substr(0, 10);
    names_[key] = name;
    unfinished_.insert(key);
    std::string text = "clip " + name + "\n";
    expand(source.lines, bind(call), text);
    clips_[name] = {source.place, std::move(text)};
    unfinished_.erase(key);
    return name;
}

const ClipSource& Expander::source_of(const Call& call) const {
    const auto source = sources_.clips.find(call.name);
    if (source == sources_.clips.end()) throw ArtError("there is no clip or drawing '" + call.name + "'");
    return source->second;
}

Expander::Scope Expander::bind(const Call& call) const {
    Scope by_name;
    std::vector<std::string> in_order;
    for (const std::string& argument : call.arguments) {
        const auto [name, value] = named(argument);
        if (name.empty()) in_order.push_back(bare(value));
        else by_name[name] = bare(value);
    }

    Scope scope;
    std::size_t taken = 0;
    for (const std::string& parameter : source_of(call).parameters) {
        const auto [with_default, rest] = named(parameter);
        const std::string& name = with_default.empty() ? rest : with_default;
        // With the parameters color and size=2, Lamp(size=3,red) sets size to 3 by name, and red
        // goes to color, the first parameter not named. extract() takes a used name out, so
        // whatever remains fits no parameter.
        if (auto given = by_name.extract(name)) scope[name] = given.mapped();
        else if (taken < in_order.size()) scope[name] = in_order[taken++];
        else if (with_default.empty()) throw ArtError("'" + call.name + "' needs its '" + name + "'");
        else scope[name] = substituted(bare(rest), [&](std::string_view other) { return lookup(scope, other); });
    }
    if (taken < in_order.size() || !by_name.empty())
        throw ArtError("'" + call.name + "' does not take all these arguments");
    return scope;
}

std::string Expander::lookup(const Scope& scope, std::string_view name) const {
    if (const auto local = scope.find(name); local != scope.end()) return local->second;
    const auto global = sources_.values.find(name);
    if (global == sources_.values.end()) throw ArtError("'" + std::string(name) + "' is not defined");
    const Deeper deeper(depth_);
    // A definition sees other definitions only, not the scope, so it means the same in each clip.
    // Definitions that name each other end in the error from Deeper.
    return substituted(global->second, [this](std::string_view other) { return value(other); });
}

Expander::Words Expander::filled_in(const SourceLine& line, const Scope& scope) const {
    // The line is split again after filling in, so one value may become several words: a value 'a
    // b c' in a 'for' gives three items.
    const std::string text = substituted(fmt::to_string(fmt::join(line.words, " ")),
                                         [&](std::string_view name) { return lookup(scope, name); });
    const auto words = words_of(text);
    return {words.begin(), words.end()};
}

// The scope is a copy, so a 'let' lasts to the end of its own block and no further. An error keeps
// the place of the innermost line, since what is thrown again is no ArtError.
void Expander::expand(Lines lines, Scope scope, std::string& out) {
    const Deeper deeper(depth_);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const SourceLine& line = lines[i];
        try {
            const Words words = filled_in(line, scope);
            if (!opens_block(line)) {
                if (!words.empty()) expand_line(words, scope, out);
                continue;
            }
            const Lines body = lines.subspan(i + 1, find_closing(lines.subspan(i + 1), "end"));
            // This lands on the 'end', and the loop steps past it: a 'for' at 2 with 3 lines in
            // its body gives 6. Without an 'end' the body takes the rest and i reaches
            // lines.size().
            i += body.size() + 1;
            if (i >= lines.size()) throw ArtError("its 'end' is missing");
            if (words[0] == "for") expand_for(words, body, scope, out);
            else expand_if(words, body, scope, out);
        } catch (const ArtError& error) {
            throw std::runtime_error(line.place + ": " + error.what());
        }
    }
}

void Expander::expand_for(const Words& words, Lines body, Scope scope, std::string& out) {
    if (words.size() < 3 || words[2] != "in") throw ArtError("expected 'for NAME in ...'");
    int index = 0;
    for (const std::string& item : items_of(std::span(words).subspan(3))) {
        scope[words[1]] = item;
        scope[words[1] + "_index"] = std::to_string(++index);
        expand(body, scope, out);
    }
}

void Expander::expand_if(const Words& words, Lines body, const Scope& scope, std::string& out) {
    if (words.size() != 4) throw ArtError("expected 'if A == B'");
    const std::size_t otherwise = find_closing(body, "else");
    // Without an 'else', otherwise is the body's size and first() takes it all. The branch not
    // taken is not filled in, so it may use names that are not defined.
    if (holds(words[1], words[2], words[3])) expand(body.first(otherwise), scope, out);
    else if (otherwise < body.size()) expand(body.subspan(otherwise + 1), scope, out);
}

void Expander::expand_line(Words words, Scope& scope, std::string& out) {
    const std::string& command = words[0];
    if (command == "let" && words.size() == 3) {
        scope[words[1]] = bare(words[2]);
        return;
    }
    if (command == "include" && words.size() == 2) {
        const Call call(words[1]);
        return expand(source_of(call).lines, bind(call), out);
    }
    if (command == "shape" && words.size() >= 3 && words[1] == "tile") return expand_solids(words, out);

    if (command == "child" && words.size() >= 3) {
        // A drawing is wrapped in a use of the clip Drawn, which the sources have to supply.
        words[2] = is_drawing_(words[2]) ? use("Drawn(" + words[2] + ")") : use(words[2]);
    } else if (command == "draw" && words.size() >= 2) {
        if (is_drawing_(words[1])) drawings_.insert(words[1]);
        else words[1] = use(words[1]);
    }
    out += fmt::format("{}\n", fmt::join(words, " "));
}

void Expander::expand_solids(const Words& words, std::string& out) const {
    const auto solids = sources_.solids.find(read_whole(words[2]));
    if (solids == sources_.solids.end()) throw ArtError("the catalogue has no tile " + words[2]);
    const Point offset = words.size() == 5 ? Point{read_number(words[3]), read_number(words[4])} : Point{};
    for (const auto& [x, y, width, height] : solids->second) {
        // A solid 0 0 64 64 in 'shape tile 7 10 20' becomes 'shape rect 10 20 64 64'.
        out += fmt::format("shape rect {} {} {} {}\n", x + offset.x, y + offset.y, width, height);
    }
}

} // namespace vandrel::bake
