#pragma once

#include "bake/clip_sources.hpp"

#include <functional>
#include <set>
#include <span>

namespace vandrel::bake {

// Turns clips as they were written into the plain ones that the game reads: no names, loops or templates are left.
class Expander {
public:
    struct Expanded {
        std::string place;
        std::string text;
    };

    Expander(const ClipSources& sources, std::function<bool(std::string_view)> is_drawing)
        : sources_(sources), is_drawing_(std::move(is_drawing)) {}

    // Expands a use of a clip and all that it uses, and gives the name under which the game finds it.
    std::string use(std::string_view call);
    // A defined name's text.
    std::string value(std::string_view name) const { return lookup({}, name); }

    const std::map<std::string, Expanded>& clips() const { return clips_; }
    const std::set<std::string>& drawings() const { return drawings_; }

private:
    using Scope = std::map<std::string, std::string, std::less<>>;
    using Lines = std::span<const SourceLine>;
    using Words = std::vector<std::string>;

    const ClipSource& source_of(const Call& call) const;
    Scope bind(const Call& call) const;
    std::string lookup(const Scope& scope, std::string_view name) const;
    Words filled_in(const SourceLine& line, const Scope& scope) const;

    void expand(Lines lines, Scope scope, std::string& out);
    void expand_for(const Words& words, Lines body, Scope scope, std::string& out);
    void expand_if(const Words& words, Lines body, const Scope& scope, std::string& out);
    void expand_line(Words words, Scope& scope, std::string& out);
    void expand_solids(const Words& words, std::string& out) const;

    const ClipSources& sources_;
    std::function<bool(std::string_view)> is_drawing_;
    std::map<std::string, std::string> names_;
    std::set<std::string> unfinished_;
    std::map<std::string, Expanded> clips_;
    std::set<std::string> drawings_;
    mutable int depth_ = 0;
};

} // namespace vandrel::bake
