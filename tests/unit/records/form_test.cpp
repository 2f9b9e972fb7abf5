/*
 * Checks how text turns into numbers and back, and how a variable list survives encoding. Two
 * readers differ in strictness: to_number forgives blanks around a number, takes empty text as 0
 * and gives NaN for a word, while read_whole gives nullopt unless the text is plain digits with a
 * permitted minus.
 */
#include "records/form.hpp"
#include "records/number.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace vandrel {

TEST(Number, ReadsDecimalsAndNothingElse) {
    EXPECT_EQ(to_number("053"), 53);
    EXPECT_EQ(to_number(" -2.5\n"), -2.5);
    EXPECT_EQ(to_number(""), 0);
    for (const char* word : {"off", "12x", "1-2", "nan", "inf", "."}) EXPECT_TRUE(std::isnan(to_number(word))) << word;
}

TEST(Number, RoundsHalvesUpAndNeverOverflows) {
    EXPECT_EQ(round_to_int(2.5), 3);
    // A half goes up towards positive infinity, so -2.5 becomes -2 and not -3.
    EXPECT_EQ(round_to_int(-2.5), -2);
    EXPECT_EQ(to_int("word"), 0);
    EXPECT_EQ(to_int("1e300"), 1'000'000'000);
}

TEST(Number, ReadsWholeNumbersAsTheGameWritesThem) {
    EXPECT_EQ(read_whole("0", false), 0);
    EXPECT_EQ(read_whole("053", false), 53);
    EXPECT_EQ(read_whole("-7", true), -7);
    EXPECT_EQ(read_whole("1000000000", false), 1'000'000'000);
    EXPECT_EQ(read_whole("-2147483647", true), -2'147'483'647);
    // 2147483648 is one past the largest 32-bit int, and 00000000001 is refused for its eleven
    // digits although its value is 1.
    for (const char* text :
         {"", "-", "-7", "+7", " 5", "5 ", "2.5", "1e3", "0x10", "NaN", "2147483648", "00000000001", "५"}) {
        EXPECT_EQ(read_whole(text, false), std::nullopt) << text;
    }
    for (const char* text : {"--7", "-", "- 7", "-2.5"}) EXPECT_EQ(read_whole(text, true), std::nullopt) << text;
    for (const int value : {0, 7, -7, 1'000'000'000}) EXPECT_EQ(read_whole(number_text(value), true), value);
}

TEST(Number, WritesPlainDecimals) {
    EXPECT_EQ(number_text(-0.0), "0");
    EXPECT_EQ(number_text(385.1), "385.1");
    EXPECT_EQ(number_text(1e15), "1000000000000000");
}

TEST(Form, CarriesAnyTextThereAndBack) {
    const Form sent{{"name", "a&b=c 100% +\xc3\xa9"}, {"empty", ""}};
    const auto received = Form::decode(sent.encode());
    ASSERT_TRUE(received);
    EXPECT_EQ(received->variables(), sent.variables());
    EXPECT_TRUE(std::isnan(received->number("absent")));
}

// A body is read where it lies, so an escape that its end cuts short must not borrow what lies behind it.
TEST(Form, RefusesWhatIsNoVariableList) {
    for (const char* text : {"<html>Oops</html>", "a=%4", "a=%zz"}) EXPECT_FALSE(Form::decode(text)) << text;
    // The view ends after a=%4 while the 1 still lies behind it in memory, so a decoder that read
    // on would find a whole escape.
    EXPECT_FALSE(Form::decode(std::string_view("a=%41").substr(0, 4)));
}

} // namespace vandrel
