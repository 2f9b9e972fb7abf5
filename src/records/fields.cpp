/*
 * Takes a section apart into fields, puts one together, and tells whether a field is written as a
 * plain number. Reader and writer both keep their place between calls, so fields must be read in
 * the order they were written.
 */
#include "records/fields.hpp"

#include "records/number.hpp"
#include "records/text.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vandrel {
namespace {

bool all_digits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view without_minus(std::string_view field) {
    return field.starts_with('-') ? field.substr(1) : field;
}

} // namespace

bool is_written_whole(std::string_view field) {
    const std::string_view digits = without_minus(field);
    return digits.size() <= 10 && all_digits(digits);
}

bool is_written_decimal(std::string_view field, std::size_t longest) {
    const std::string_view number = without_minus(field);
    const auto point = number.find('.');
    // Digits are needed on both sides of a point, so "5." and ".5" fail, as does "1.2.3". A minus
    // counts towards the length.
    return field.size() <= longest && all_digits(number.substr(0, point)) &&
           (point == std::string_view::npos || all_digits(number.substr(point + 1)));
}

FieldReader::FieldReader(std::string_view section, std::string_view separator) : fields_(split(section, separator)) {}

void FieldReader::operator()(int& number) {
    const double value = number_at(next_++);
    // A field past the end counts too, as it reads as NaN, and the mark stays set.
    met_word_ |= std::isnan(value);
    number = round_to_int(value);
}

void FieldReader::operator()(std::string& text) {
    text = next_ < size() ? fields_[next_] : std::string_view();
    ++next_;
}

double FieldReader::number_at(std::size_t position) const {
    return position < size() ? to_number(fields_[position]) : std::numeric_limits<double>::quiet_NaN();
}

bool FieldReader::all_numbers() const {
    return std::all_of(fields_.begin(), fields_.end(), [](auto field) { return std::isfinite(to_number(field)); });
}

void FieldWriter::operator()(std::string_view field) {
    // A flag, and not an empty text, tells the first field, which may itself be empty.
    if (!first_) text += separator_;
    first_ = false;
    text += field;
}

} // namespace vandrel
