#pragma once

#include <string>

namespace vandrel {

// A value that is a number in one place and free text in another. It keeps the text that it came as.
class Loose {
public:
    Loose() = default;
    Loose(int number);
    Loose(std::string text);
    Loose(const char* text);

    const std::string& text() const { return text_; }

    // Whether the text reads as a number. Blank text does: it is 0.
    bool is_number() const;

    // The nearest whole number; 0 for a word.
    int whole() const;

    // Two numbers compare by value, so "053" equals 53. Anything else compares as text.
    bool operator==(const Loose& other) const;

private:
    std::string text_ = "0";
};

} // namespace vandrel
