/*
 * Indexes the elements of a folder's SVG files by id and composes single drawings out of them as
 * standalone documents. The constructor parses the files once, and the index points into them. For
 * each document a new Composer copies the drawing's element and its children recursively, passing
 * down the variables that are set on the way. A <use> becomes a group with a copy of its target
 * inside, while gradients, masks and the like go into <defs> under new names. The sources are only
 * read, so documents can be composed in any order.
 */
#include "bake/svg_sources.hpp"

#include "engine/words.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <sstream>

namespace vandrel::bake {
namespace {

using Variables = std::map<std::string, std::string, std::less<>>;

bool is(pugi::xml_node node, std::string_view name) {
    return node.name() == name;
}

bool is_link(std::string_view attribute) {
    return attribute == "href" || attribute == "xlink:href";
}

// Replaces each `name(...)` in a text, innermost first.
template <typename Replace>
std::string with_calls_replaced(std::string text, std::string_view opening, Replace replace) {
    // Goes from the last opening to the first, so in `var(--a, var(--b))` the inner call is
    // replaced before the outer one is read. The search goes on to the left of each replacement
    // and never looks into it. That matters for `url(#`, whose replacement starts with the same
    // opening.
    for (auto at = text.rfind(opening); at != text.npos; at = at > 0 ? text.rfind(opening, at - 1) : text.npos) {
        const auto inside = at + opening.size();
        auto close = inside;
        // Stops at the bracket that closes the call, past inner pairs such as `rgb(1, 2, 3)`.
        // Without one, the rest of the text counts as the inside.
        for (int depth = 1; close < text.size() && (depth += (text[close] == '(') - (text[close] == ')')) > 0;) ++close;
        text.replace(at, close - at + 1, replace(text.substr(inside, close - inside)));
    }
    return text;
}

} // namespace

// Copies one drawing into a document of its own.
class Composer {
public:
    Composer(const SvgSources& sources, std::string_view id) : sources_(sources), drawing_(id) {}

    std::string document() {
        pugi::xml_node svg = xml_.append_child("svg");
        svg.append_attribute("xmlns") = "http://www.w3.org/2000/svg";
        // The style stands first but is filled last, since the files whose styles are needed are
        // known only after the copying.
        pugi::xml_node style = svg.append_child("style");
        defs_ = svg.append_child("defs");
        const pugi::xml_node source = element(drawing_);
        // The copy has to come before the loop below. It fails on uses that lead back to
        // themselves, which the loop would follow without end.
        copy(source, svg, {});
        for (const char* setting : {"data-crop", "data-slice", "data-whole"}) {
            // A drawing that is itself a <use> takes a setting it lacks from the first target
            // along the chain that has it. The settings go on the root of the new document.
            pugi::xml_node holder = source;
            while (!holder.attribute(setting) && is(holder, "use")) holder = target_of(holder);
            if (holder.attribute(setting)) svg.append_copy(holder.attribute(setting));
        }
        style.text() = fmt::format("{}{}", sources_.style_, fmt::join(styles_, "")).c_str();

        std::ostringstream text;
        xml_.save(text, "", pugi::format_raw | pugi::format_no_declaration);
        return std::move(text).str();
    }

private:
    [[noreturn]] void fail(const std::string& why) const {
        throw std::runtime_error(
            fmt::format("{}: drawing '{}': {}", sources_.elements_.at(drawing_).file->path, drawing_, why));
    }

    pugi::xml_node element(std::string_view id) {
        const auto found = sources_.elements_.find(id);
        if (found == sources_.elements_.end()) fail(fmt::format("nothing has the id '{}'", id));
        // Looking an element up also brings in the style of its file, so a drawing that uses parts
        // of other files gets their rules too. The set keeps equal styles from being written
        // twice.
        styles_.insert(found->second.file->style);
        return found->second.node;
    }

    pugi::xml_node target_of(pugi::xml_node use) {
        const std::string_view link = use.attribute("href").as_string(use.attribute("xlink:href").value());
        // Drops the leading `#`, so `#leaf` becomes `leaf`. The minimum keeps substr within range
        // for a <use> without a link.
        return element(link.substr(std::min<std::size_t>(1, link.size())));
    }

    std::string resolved(const std::string& text, const Variables& variables) const {
        return with_calls_replaced(text, "var(", [&](const std::string& inside) {
            const auto pieces = pieces_of(inside, ',');
            // A value from the map wins over the fallback: `var(--skin, #fff)` gives `#fff` only
            // if no `--skin` was set on the way down. Values in the map were resolved when they
            // were stored.
            if (const auto found = variables.find(pieces.empty() ? "" : pieces[0]); found != variables.end())
                return found->second;
            if (pieces.size() < 2) fail("var(" + inside + ") has no value");
            return std::string(pieces[1]);
        });
    }

    // A gradient, mask or the like is copied once for each set of colours that it is used with.
    std::string definition(const std::string& id, const Variables& variables) {
        // The name is entered before the copying starts, so a definition that refers back to
        // itself with the same variables gets its name instead of another copy. The key holds all
        // variables in force, even those that the definition does not use.
        const auto [entry, fresh] = definitions_.try_emplace({id, variables}, fmt::format("d{}", definitions_.size()));
        if (fresh) copy(element(id), defs_, variables).append_attribute("id") = entry->second.c_str();
        return entry->second;
    }

    // Moves the style's own variables into the map, and gives the rest of the style.
    std::string take_variables(pugi::xml_node from, Variables& variables) const {
        std::string style;
        for (const std::string_view rule : pieces_of(from.attribute("style").value(), ';')) {
            const auto sides = pieces_of(rule, ':');
            // Rules are taken in order, so a variable can use one set earlier in the same style.
            if (rule.starts_with("--") && sides.size() == 2)
                variables[std::string(sides[0])] = resolved(std::string(sides[1]), variables);
            else style += fmt::format("{};", rule);
        }
        return style;
    }

    void copy_attributes(pugi::xml_node from, pugi::xml_node to, Variables& variables) {
        // Has to run before the loop, because an attribute that stands before `style` may use a
        // variable that the style sets.
        const std::string style = take_variables(from, variables);
        for (const pugi::xml_attribute attribute : from.attributes()) {
            const std::string_view name = attribute.name();
            // Ids are dropped because an element can be copied more than once into a document. The
            // link and position of a <use> are dropped because copy turns them into a nested copy
            // and a translation.
            if (name == "id" || (is(from, "use") && (is_link(name) || name == "x" || name == "y"))) continue;
            // Variables are resolved before the links, as the value of a variable may itself be a
            // `url(#...)`.
            std::string value =
                with_calls_replaced(resolved(name == "style" ? style : attribute.value(), variables), "url(#",
                                    [&](const std::string& id) { return "url(#" + definition(id, variables) + ")"; });
            // This is how a gradient that builds on another one brings it along. Links that do not
            // start with `#` stay as they are.
            if (is_link(name) && value.starts_with('#')) value = "#" + definition(value.substr(1), variables);
            // Written as plain `href`, since the new document does not declare the `xlink` prefix.
            to.append_attribute(is_link(name) ? "href" : attribute.name()) = value.c_str();
        }
    }

    static void set_transform(pugi::xml_node node, const std::string& transform) {
        node.remove_attribute("transform");
        // Without a bracket there is nothing to apply, as when two empty transforms were joined,
        // and the attribute is left out.
        if (transform.find('(') != transform.npos) node.append_attribute("transform") = transform.c_str();
    }

    // A clip path may hold no groups, so their shapes move up into it.
    static void flatten(pugi::xml_node clip_path) {
        while (const pugi::xml_node group = clip_path.child("g")) {
            while (const pugi::xml_node shape = group.first_child()) {
                // The group's transform goes first, so it still applies on top of the shape's own:
                // `translate(5 0)` and `scale(2)` become `translate(5 0) scale(2)`. A group inside
                // the group moves up as well and is opened in a later round.
                set_transform(shape, fmt::format("{} {}", group.attribute("transform").value(),
                                                 shape.attribute("transform").value()));
                clip_path.append_move(shape);
            }
            clip_path.remove_child(group);
        }
    }

    // The variables are passed by value, so what an element sets reaches its own descendants but
    // not its siblings.
    pugi::xml_node copy(pugi::xml_node from, pugi::xml_node parent, Variables variables) {
        if (from.type() != pugi::node_element) return parent.append_copy(from);
        // A chain of uses that comes back to its start would never end, so nesting deeper than 100
        // counts as one.
        if (++depth_ > 100) fail("it uses itself");

        pugi::xml_node to = parent.append_child(is(from, "use") || is(from, "symbol") ? "g" : from.name());
        copy_attributes(from, to, variables);
        if (is(from, "use")) {
            // The position applies inside the element's own transform. `scale(2)` with x 10 and y
            // 5 gives `scale(2) translate(10 5)`, which moves the target by 20 and 10.
            set_transform(to, fmt::format("{} translate({} {})", to.attribute("transform").value(),
                                          from.attribute("x").as_double(), from.attribute("y").as_double()));
            copy(target_of(from), to, variables);
        }
        for (const pugi::xml_node child : from.children()) copy(child, to, variables);
        // Has to wait until the children are copied, since a <use> among them has become a group.
        if (is(from, "clipPath")) flatten(to);
        --depth_;
        return to;
    }

    const SvgSources& sources_;
    const std::string drawing_;
    pugi::xml_document xml_;
    pugi::xml_node defs_;
    std::set<std::string> styles_;
    std::map<std::pair<std::string, Variables>, std::string> definitions_;
    int depth_ = 0;
};

SvgSources::SvgSources(const fs::path& folder) : style_(read_file(folder / "common/style.css")) {
    for (const fs::path& path : files_in(folder, ".svg")) {
        // Elements keep pointers to their File, and a deque does not move its items when it grows
        // at the end.
        File& file = files_.emplace_back();
        file.path = path.string();
        const std::string text = read_file(path);
        if (const pugi::xml_parse_result result = file.xml.load_string(text.c_str()); !result) {
            const auto line = std::count(text.begin(), text.begin() + result.offset, '\n') + 1;
            throw std::runtime_error(fmt::format("{}:{}: {}", file.path, line, result.description()));
        }
        index(file, file.xml);
    }
}

void SvgSources::index(File& file, pugi::xml_node parent) {
    for (const pugi::xml_node node : parent.children()) {
        if (is(node, "style")) file.style += node.text().get();
        if (const pugi::xml_attribute id = node.attribute("id")) {
            // Ids are shared by all files, so a second use of one is an error even in another
            // file. The message names both files.
            const auto [other, fresh] = elements_.emplace(id.value(), Element{&file, node});
            if (!fresh)
                throw std::runtime_error(
                    fmt::format("{}: {} has the id '{}' too", file.path, other->second.file->path, id.value()));
        }
        index(file, node);
    }
}

std::vector<std::string> SvgSources::drawings_in(std::string_view ending) const {
    std::vector<std::string> ids;
    for (const File& file : files_) {
        if (!file.path.ends_with(ending)) continue;
        // Only elements directly in the root or in its <defs> count as drawings. Ids further down
        // name parts.
        for (const auto& found : file.xml.select_nodes("(/svg|/svg/defs)/*[@id]")) {
            const std::string_view tag = found.node().name();
            const bool paints =
                !tag.ends_with("Gradient") && tag != "clipPath" && tag != "mask" && tag != "filter" && tag != "pattern";
            if (paints) ids.emplace_back(found.node().attribute("id").value());
        }
    }
    return ids;
}

std::string SvgSources::document(std::string_view id) const {
    return Composer(*this, id).document();
}

} // namespace vandrel::bake
