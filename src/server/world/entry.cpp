/*
 * Turns a TOML file into a tree of entries that remember their file, line and key, and hands out
 * their values with a check of kind and range. EntryBuilder walks the parsed nodes and stores a
 * scalar as text; the readers convert it when asked, and a wrong kind or range goes through
 * `fail`, which throws a Problem. Layers sits on top: it holds pointers to several tables and
 * answers from the nearest that has the key, or with a fallback if none has.
 */
#include "server/world/entry.hpp"

#include "records/number.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <toml++/toml.h>

namespace vandrel::server {

struct EntryBuilder {
    std::string file;

    Entry build(const toml::node& node, std::string_view key) const {
        Entry entry;
        entry.where_ = {file, static_cast<int>(node.source().begin.line)};
        entry.key_ = key;
        if (const auto* table = node.as_table()) {
            // The kind stays at its default, table. toml++ keeps a table sorted by key, so the
            // children come in that order and not in the file's.
            for (const auto& [name, member] : *table) entry.children_.push_back(build(member, name.str()));
        } else if (const auto* list = node.as_array()) {
            entry.kind_ = Entry::Kind::list;
            // An item takes its list's key, so a fault in the second item of `signs` still names
            // `signs`, with the item's own line.
            for (const auto& item : *list) entry.children_.push_back(build(item, key));
        } else if (const auto* text = node.as_string()) {
            entry.kind_ = Entry::Kind::text;
            entry.value_ = text->get();
        } else if (const auto* number = node.as_integer()) {
            entry.kind_ = Entry::Kind::number;
            entry.value_ = std::to_string(number->get());
        } else if (const auto* flag = node.as_boolean()) {
            entry.kind_ = Entry::Kind::flag;
            entry.value_ = flag->get() ? "1" : "0";
        } else {
            entry.fail("must be a text, a whole number, true or false");
        }
        return entry;
    }
};

Entry Entry::parse(const std::filesystem::path& file) {
    try {
        return EntryBuilder{file.string()}.build(toml::parse_file(file.string()), "");
    } catch (const toml::parse_error& error) {
        throw Problem{{file.string(), static_cast<int>(error.source().begin.line)}, std::string(error.description())};
    }
}

const std::string& Entry::text() const {
    if (!is_text()) fail("must be a text");
    return value_;
}

const std::string& Entry::text_or_number() const {
    return kind_ == Kind::number ? value_ : text();
}

int Entry::number(int least, int most) const {
    // Compared as a double before the cast, so that 5000000000, which TOML allows but a 32-bit int
    // cannot hold, is refused and not cut down.
    const double value = to_number(value_);
    if (kind_ != Kind::number || value < least || value > most) {
        fail(fmt::format("must be a number from {} to {}", least, most));
    }
    return static_cast<int>(value);
}

bool Entry::flag() const {
    if (kind_ != Kind::flag) fail("must be true or false");
    return value_ == "1";
}

int Entry::key_number(int least, int most) const {
    // The number is written back and compared with the key, so "07" is refused: no number prints
    // with that zero.
    const int number = to_int(key_);
    if (std::to_string(number) != key_ || number < least || number > most) {
        fail(fmt::format("is not a number from {} to {}", least, most));
    }
    return number;
}

std::span<const Entry> Entry::list(std::size_t fewest, std::size_t most) const {
    if (!is_list() || children_.size() < fewest || children_.size() > most) {
        fail(fewest == most ? fmt::format("must be a list of {}", most)
                            : fmt::format("must be a list of {} to {}", fewest, most));
    }
    return children_;
}

std::span<const Entry> Entry::members() const {
    if (kind_ != Kind::table) fail("must be a table");
    return children_;
}

const Entry* Entry::find(std::string_view key) const {
    const auto all = members();
    const auto found = std::ranges::find(all, key, &Entry::key_);
    return found == all.end() ? nullptr : &*found;
}

const Entry& Entry::at(std::string_view key) const {
    const Entry* member = find(key);
    if (!member) fail(fmt::format("lacks `{}`", key));
    return *member;
}

void Entry::allow_only(const std::vector<std::string_view>& keys) const {
    for (const Entry& member : members()) {
        if (std::ranges::find(keys, member.key_) == keys.end()) {
            member.fail(fmt::format("is not one of {}", fmt::join(keys, ", ")));
        }
    }
}

void Entry::fail(const std::string& reason) const {
    throw Problem{where_, fmt::format("`{}` {}", key_, reason)};
}

// Works on a copy, so the stack it is called on stays as it was. The tables are held by pointer
// and must outlive the result.
Layers Layers::under(const Entry* table) const {
    Layers layers = *this;
    if (table) layers.tables_.insert(layers.tables_.begin(), table);
    return layers;
}

// The nearest table with the key answers alone: its list replaces a farther one and is not joined
// to it.
const Entry* Layers::find(std::string_view key) const {
    for (const Entry* table : tables_) {
        if (const Entry* entry = table->find(key)) return entry;
    }
    return nullptr;
}

std::string Layers::text(std::string_view key, std::string_view otherwise) const {
    const Entry* entry = find(key);
    return entry ? entry->text() : std::string(otherwise);
}

// A bad value in the nearest table fails and does not fall through to the next. The fallback is
// returned as it is, outside the range check.
int Layers::number(std::string_view key, int otherwise, int least, int most) const {
    const Entry* entry = find(key);
    return entry ? entry->number(least, most) : otherwise;
}

bool Layers::flag(std::string_view key) const {
    const Entry* entry = find(key);
    return entry && entry->flag();
}

std::span<const Entry> Layers::list(std::string_view key, std::size_t most) const {
    const Entry* entry = find(key);
    return entry ? entry->list(0, most) : std::span<const Entry>();
}

} // namespace vandrel::server
