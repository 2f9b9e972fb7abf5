#pragma once

#include <string>
#include <string_view>
#include <vector>

// What the stored records share: sections of fields that are joined by a letter, with nothing escaped.
namespace vandrel {

inline constexpr std::string_view section_separator = "xxx";

constexpr bool is_picture_code(int code) {
    return code >= 0 && code <= 9999;
}

// A whole number as the writers write one: an optional minus and at most ten digits.
bool is_written_whole(std::string_view field);

// A number as a record of any version holds one: a whole number that may have a fraction behind one point, with
// at most `longest` characters in all.
bool is_written_decimal(std::string_view field, std::size_t longest);

// Hands out a section's fields, one with each call. Past the end a number is 0 and a text is empty.
class FieldReader {
public:
    FieldReader(std::string_view section, std::string_view separator);

    void operator()(int& number);
    void operator()(std::string& text);

    std::size_t size() const { return fields_.size(); }
    // Not-a-number for a word and past the end.
    double number_at(std::size_t position) const;
    bool all_numbers() const;
    // Whether something that was handed out as a number was none.
    bool met_word() const { return met_word_; }

private:
    std::vector<std::string_view> fields_;
    std::size_t next_ = 0;
    bool met_word_ = false;
};

// Joins the fields that it is called with.
class FieldWriter {
public:
    explicit FieldWriter(char separator) : separator_(separator) {}

    void operator()(int number) { (*this)(std::to_string(number)); }
    void operator()(std::string_view field);

    std::string text;

private:
    char separator_;
    bool first_ = true;
};

} // namespace vandrel
