/*
 * Wraps a std::array so that the numbers 1 to N pick its members, while loops run over the same
 * array in order.
 */
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace vandrel {

// A numbered family, such as the bag's slots: an array whose members count from 1.
template <typename T, int N>
struct OneBased {
    std::array<T, N> members{};

    static constexpr OneBased filled(const T& value) {
        OneBased family;
        family.members.fill(value);
        return family;
    }

    static constexpr int size() { return N; }
    // The test to make before indexing with a number that may be out of range.
    static constexpr bool has(int number) { return number >= 1 && number <= N; }

    constexpr T& operator[](int number) { return members[index(number)]; }
    constexpr const T& operator[](int number) const { return members[index(number)]; }

    constexpr auto begin() { return members.begin(); }
    constexpr auto end() { return members.end(); }
    constexpr auto begin() const { return members.begin(); }
    constexpr auto end() const { return members.end(); }

    bool operator==(const OneBased&) const = default;

private:
    static constexpr std::size_t index(int number) {
        // The number must be 1 to N, and assert checks this only where NDEBUG is not defined.
        // Number 5 picks members[4].
        assert(has(number));
        return static_cast<std::size_t>(number - 1);
    }
};

} // namespace vandrel
