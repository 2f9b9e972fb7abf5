#pragma once

#include "field_text.hpp"

#include <cstddef>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

namespace vandrel {

// A member of the model state, and how it is spelled.
struct Member {
    using Reader = std::string (*)(const void*);
    using Writer = bool (*)(void*, std::string_view);

    template <typename T, typename Spelling = field_text::Plain<T>>
    Member(const T& member, Spelling = {})
        : address(&member), read([](const void* at) { return Spelling::read(*static_cast<const T*>(at)); }),
          write([](void* at, std::string_view text) { return Spelling::write(*static_cast<T*>(at), text); }) {}

    const void* address;
    Reader read;
    Writer write;
};

// The same member of any state.
struct Field {
    std::ptrdiff_t offset;
    Member::Reader reader;
    Member::Writer writer;

    std::string read(const GameState& state) const;
    bool write(GameState& state, std::string_view text) const;
};

// Fields by name. They are added by pointing at members of one model state, which need only last until then.
class FieldTable {
public:
    using Fields = std::map<std::string, Field, std::less<>>;

    explicit FieldTable(const GameState& model);

    void add(std::string name, const Member& member);

    // Adds members under their own names, given the list as it was written: "play.redkey, play.bluekey".
    void add_named(std::string_view list, std::initializer_list<Member> members);

    // Adds a numbered family. The `#` of the pattern stands for the number.
    template <typename T, int N>
    void add_family(std::string_view pattern, const OneBased<T, N>& family) {
        for (int n = 1; n <= N; ++n) add(numbered(pattern, n), family[n]);
    }

    // Adds one part of each member of a family.
    template <typename T, int N, typename Part>
    void add_family(std::string_view pattern, const OneBased<T, N>& family, Part T::*part) {
        for (int n = 1; n <= N; ++n) add(numbered(pattern, n), family[n].*part);
    }

    const Fields& fields() const { return fields_; }

private:
    static std::string numbered(std::string_view pattern, int number);

    const char* model_;
    Fields fields_;
};

} // namespace vandrel
