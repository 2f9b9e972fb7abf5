/*
 * Pins the stored text layouts of level, area, look and user data records. The layout cases build
 * a text whose numbers equal their own positions, read it into a record, check which member got
 * which number, and write it back to the same text. The fault functions return nullopt for a text
 * that may be stored and a reason otherwise; they are fed texts spoiled in one place. Sections are
 * parted by xxx and numbers by the letter a, which is why names holding those letters get cases of
 * their own.
 */
#include "records/area_string.hpp"
#include "records/level_string.hpp"
#include "records/look_code.hpp"
#include "records/text.hpp"
#include "records/user_data_string.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace vandrel {
namespace {

// Changes the first match alone. The searched text must occur, since find would otherwise give
// npos and replace would throw out_of_range.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
    return text.replace(text.find(from), from.size(), to);
}

// Gives 0a1a2 and so on, each number being its place counted from 0. A count of 0 still yields the
// field 0, so a caller who wants an empty section must not call this.
std::string numbered_fields(int count) {
    std::string text = "0";
    for (int field = 1; field < count; ++field) text += 'a' + std::to_string(field);
    return text;
}

// Passed as the source of random numbers where a record must be read, or refused, without one; a
// call fails the test.
double no_draw() {
    ADD_FAILURE() << "drew a number";
    return 0;
}

TEST(LevelString, KeepsItsStoredLayout) {
    EXPECT_EQ(write_level({}).size(), 4084u);

    // The 29 leading fields run from 0 to 28, so store[5] reading 28 is the last of them. The
    // cells count from index 1, hence cells[2000] holds 1999.
    const std::string text = numbered_fields(29) + "xxxday_a sign___here_there_night_______xxx" + numbered_fields(2000);
    const LevelString level = read_level(text);
    EXPECT_EQ(level.levelshade, 5);
    EXPECT_EQ(level.levelextra2, "9");
    EXPECT_EQ(level.levelexitareay, 13);
    EXPECT_EQ(level.treasure[1], 14);
    EXPECT_EQ(level.treasuretype[1], "19");
    EXPECT_EQ(level.store[5], "28");
    EXPECT_EQ(level.messagetext[1], "a sign");
    EXPECT_EQ(level.levelextra2area, "there");
    EXPECT_EQ(level.cells[2000], 1999);
    EXPECT_EQ(write_level(level), text);
    EXPECT_EQ(level_string_fault(text), std::nullopt);
}

TEST(LevelString, ReadsWhatIsThereAndKeepsMissingSections) {
    LevelString level{.levelmusic = "kept"};
    // The level is filled in place. 6.5 rounds up to 7, -2.5 to -2, the empty fourth field becomes
    // 0 and the word in the sixth gives levelshade 1. There is no second section, so levelmusic
    // stays as it was.
    read_level(" 7 a6.5a-2.5aaoffaoff", level);
    EXPECT_EQ(level.levelstyle, 7);
    EXPECT_EQ(level.levelground, 7);
    EXPECT_EQ(level.levelwidth, -2);
    EXPECT_EQ(level.levelheight, 0);
    EXPECT_EQ(level.levelshade, 1);
    EXPECT_EQ(level.store[5], "");
    EXPECT_EQ(level.levelmusic, "kept");
    EXPECT_EQ(level.cells[1], 1);
}

TEST(LevelString, RefusesWhatWouldNotReadBack) {
    const std::string sound = write_level({});
    // A size of 45 by 45 asks for 2025 cells, more than the 2000 that the layout holds, while 44
    // by 44 needs 1936.
    for (const std::string& text :
         {std::string(), sound + "a1", sound + "xxx", replaced(sound, "44a44", "45a45"),
          replaced(sound, "44a44", "0a9"), replaced(sound, "44a44", "99999a99999"),
          replaced(sound, "0a0a44", "0aoffa44"), replaced(sound, "0_", "0__"), replaced(sound, "0xxx", "lavaxxx"),
          replaced(sound, "xxx1", "xxx-1"), replaced(sound, "xxx1", "xxxq")}) {
        EXPECT_NE(level_string_fault(text), std::nullopt) << text.substr(0, 100);
    }
    // A message of a sign that is no UTF-8, or would steer a terminal.
    for (const char* message : {"\xc3\x28", "\x1b[2J", "ding\a", "two\nlines"}) {
        LevelString level;
        level.messagetext[1] = message;
        EXPECT_NE(level_string_fault(write_level(level)), std::nullopt) << message;
    }
    // Two-byte letters in well-formed UTF-8 pass, so the check on messages is not one for plain
    // ASCII.
    LevelString greeting;
    greeting.messagetext[1] = "Gr\xc3\xbc\xc3\x9f dich, Ritter!";
    EXPECT_EQ(level_string_fault(write_level(greeting)), std::nullopt);
    EXPECT_NE(level_fault({.levelextra2 = "Lava"}), std::nullopt);
    // The underscore parts the texts of a level, so a_b would read back as two of them.
    EXPECT_NE(level_fault({.levelmusic = "a_b"}), std::nullopt);
}

TEST(AreaString, CarriesItsZonesWhateverTheTrackIsCalled) {
    // The track's name is full of the letter that parts the numbers, so splitting the whole text
    // at each a would shift the fields.
    AreaString area{.levelmusic = "banana"};
    area.zones[100] = 7;
    EXPECT_EQ(read_area(write_area(area)), area.zones);
    EXPECT_EQ(area_string_fault(write_area(area)), std::nullopt);
    EXPECT_EQ(read_area("1xxx2"), std::nullopt);
    EXPECT_NE(area_string_fault(write_level({})), std::nullopt);
}

TEST(AreaString, IsStoredOnlyAsTheAreaEditorWritesIt) {
    std::string frogs;
    // A frog takes four bytes in UTF-8. Forty of them, 160 bytes, pass as a track's name below,
    // and eighty are refused.
    for (int letter = 0; letter < 40; ++letter) frogs += "\U0001F438";
    for (const AreaString& area : {AreaString{}, AreaString{.levelmusic = "a"}, AreaString{.levelmusic = "aaxxaa"},
                                   AreaString{-3, frogs, 0, 0, -1}, AreaString{.levelmusic = "Ça va, ça vient"}}) {
        EXPECT_EQ(area_string_fault(write_area(area)), std::nullopt) << area.levelmusic;
    }

    const std::string sound = write_area({});
    // Several of these would still read as the right number, such as +0 or 1e0, but they are not
    // how write_area spells it. The bytes c0 af are an overlong form of a slash, which UTF-8
    // forbids.
    for (const std::string& text :
         {write_area({.levelmusic = frogs + frogs}), write_area({.levelmusic = "\xc0\xaf"}),
          write_area({.levelmusic = "tab\tbed"}), write_area({.levelmusic = ""}),
          write_area({.levelmusic = std::string(200'000, 'z')}), replaced(sound, "0a0a0a", "0a0"),
          replaced(sound, "0a0a0a0xxx", "0a0a0.5a0xxx"), replaced(sound, "xxx0", "xxx+0"),
          replaced(sound, "xxx1", "xxx1.4"), replaced(sound, "xxx1", "xxx1e0")}) {
        EXPECT_NE(area_string_fault(text), std::nullopt) << text.substr(0, 100);
    }
}

TEST(LookCode, IsANameAndSixRoundedNumbers) {
    EXPECT_EQ(read_look("Hobbo Stubs:3:4.5:5:6:7:8"), (LookCode{"Hobbo Stubs", 3, 5, 5, 6, 7, 8}));
    EXPECT_NE(look_code_fault("Hobbo:3:4"), std::nullopt);
}

TEST(UserDataString, KeepsItsStoredLayout) {
    std::string text = numbered_fields(78);
    // The count 0 leaves a section empty, so two separators stand side by side.
    for (const int count : {30, 96, 48, 48, 50, 0, 400, 40, 40}) text += "xxx" + (count ? numbered_fields(count) : "");

    const auto record = read_user_data(text, no_draw).value();
    EXPECT_EQ(record.badges, 13);
    EXPECT_EQ(record.gnit, 27);
    EXPECT_EQ(record.stamina, 37);
    EXPECT_EQ(record.graphiclevel, 56);
    EXPECT_EQ(record.quarry[1], 64);
    EXPECT_EQ(record.androidbuttons, 77);
    EXPECT_EQ(record.storeditema[1], 48);
    EXPECT_EQ(record.t[400], 399);
    EXPECT_EQ(write_user_data(record), text);
    EXPECT_EQ(user_data_fault(text), std::nullopt);
    // Nine characters off the end remove a37a38a39, leaving 37 of the last section's 40 numbers.
    EXPECT_NE(user_data_fault(text.substr(0, text.size() - 9)), std::nullopt);
}

TEST(UserDataString, IsStoredOnlyAsItsWriterWritesIt) {
    const std::string blank = write_user_data({});
    const std::string tail = blank.substr(blank.find("xxx"));
    // Values that are unusual but still have a stored spelling: a fraction, a large negative
    // number, a NaN, which is written as a question mark, and 1e15, written out in digits.
    UserDataString odd{.mapx = 385.6, .gnit = -2'000'000'000, .androidbuttons = std::nan("")};
    odd.t[400] = 1e15;
    // Besides the full 78 leading numbers, 56 are accepted as an older record. The last text
    // reaches 56 with two fractions and 54 numbered fields.
    for (const std::string& sound :
         {blank, write_user_data(odd), numbered_fields(56) + tail, "385.1a-2.5a" + numbered_fields(54) + tail}) {
        EXPECT_EQ(user_data_fault(sound), std::nullopt) << sound.substr(0, 80);
    }

    const std::string stats = blank.substr(0, blank.find("xxx"));
    // Cutting two characters off stats drops the first number and its separator, which relies on
    // that number having one digit. The literal after ff fe is split because the a would otherwise
    // be taken as a further hex digit of the escape. 55 and 79 leading numbers lie beside the two
    // accepted counts.
    for (const std::string& text :
         {"1-2a" + stats.substr(2) + tail, "--a" + stats.substr(2) + tail, "1.2.3a" + stats.substr(2) + tail,
          "?5a" + stats.substr(2) + tail, "a" + stats.substr(1) + tail, " 1a" + stats.substr(2) + tail,
          "1e5a" + stats.substr(2) + tail, std::string(25, '9') + stats.substr(1) + tail,
          "\xff\xfe"
          "a" +
              stats.substr(2) + tail,
          numbered_fields(55) + tail, stats + "a0" + tail, stats + "a" + numbered_fields(10'000) + tail,
          replaced(blank, "xxxxxx", "xxx0xxx"), blank + "xxx", replaced(blank, "0xxx0", "0xxx0a0")}) {
        EXPECT_NE(user_data_fault(text), std::nullopt) << text.substr(0, 80);
    }
}

TEST(UserDataString, CompletesAnOlderRecordButNotACutOffOne) {
    const std::string blank = write_user_data({});
    const std::string older = numbered_fields(56) + blank.substr(blank.find("xxx"));
    // The older text ends before graphiclevel, whose place is 56, so the reader fills in the rest.
    // A constant draw makes the result repeatable.
    const auto record = read_user_data(older, [] { return 0.999; }).value();
    EXPECT_EQ(record.graphiclevel, 1);
    EXPECT_EQ(record.quarry[10], 5);
    EXPECT_EQ(record.chalbonus, 30);
    EXPECT_TRUE(std::isnan(record.androidbuttons));
    EXPECT_TRUE(split(write_user_data(record), "xxx")[0].ends_with("a30a0a?"));

    EXPECT_FALSE(read_user_data("", no_draw));
    // Cutting at the last separator loses a whole section, which is refused rather than completed.
    EXPECT_FALSE(read_user_data(blank.substr(0, blank.rfind("xxx")), no_draw));
}

} // namespace
} // namespace vandrel
