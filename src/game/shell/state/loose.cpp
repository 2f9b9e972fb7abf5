/*
 * Stores a number or text as text alone; each numeric question parses that text afresh, so no
 * second copy can disagree with it.
 */
#include "game/shell/state/loose.hpp"

#include "records/number.hpp"

#include <cmath>
#include <utility>

namespace vandrel {

Loose::Loose(int number) : text_(std::to_string(number)) {}

Loose::Loose(std::string text) : text_(std::move(text)) {}

Loose::Loose(const char* text) : text_(text) {}

bool Loose::is_number() const {
    return !std::isnan(to_number(text_));
}

int Loose::whole() const {
    return to_int(text_);
}

bool Loose::operator==(const Loose& other) const {
    // A word parses to NaN, which equals nothing, so two different words stay unequal.
    return text_ == other.text_ || to_number(text_) == to_number(other.text_);
}

} // namespace vandrel
