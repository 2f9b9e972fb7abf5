#pragma once

#include <cstdint>
#include <initializer_list>

namespace vandrel {

// The game's one source of chance: the same seed gives the same draws on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    // Uniform in [0, 1).
    double draw() {
        std::uint64_t bits = state_ += 0x9e3779b97f4a7c15;
        bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
        bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
        return static_cast<double>((bits ^ (bits >> 31)) >> 11) * 0x1p-53;
    }

    bool chance(double probability) { return draw() < probability; }

    // A draw times `most`, rounded: 0 and `most` are half as likely as the numbers between them.
    int whole(int most) { return static_cast<int>(draw() * most + 0.5); }

    // From 0 to count - 1, all equally likely.
    int index(int count) { return static_cast<int>(draw() * count); }

    template <typename T>
    T pick(std::initializer_list<T> choices) {
        return choices.begin()[index(static_cast<int>(choices.size()))];
    }

private:
    std::uint64_t state_;
};

} // namespace vandrel
