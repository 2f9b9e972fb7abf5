/*
 * Plays short scenario files and checks their tally and printed output. The fixture writes a text
 * to a temporary file, runs play_file on it and keeps what went to standard output. A faulty table
 * throws while the file is read and is checked through refusal; a fault in a command fails its
 * scenario and is found in printed.
 */
#include "play/script.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <unistd.h>

#include <fstream>

namespace vandrel::play {
namespace {

namespace fs = std::filesystem;

class Script : public testing::Test {
protected:
    // Plays a file of these lines, and keeps what it printed.
    Tally play(std::string_view text) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before play_file opens it.
        std::ofstream(file_) << text;
        testing::internal::CaptureStdout();
        try {
            const Tally tally = play_file(shared(), file_, "");
            printed = testing::internal::GetCapturedStdout();
            return tally;
        } catch (...) {
            // The capture has to end here as well: GoogleTest allows one at a time, and the next
            // play would abort on a capture still open.
            printed = testing::internal::GetCapturedStdout();
            throw;
        }
    }

    // The fault that stops a file from being read.
    std::string refusal(std::string_view text) {
        try {
            play(text);
        } catch (const std::exception& error) {
            return error.what();
        }
        // Returned when the text was accepted, so that a search for the expected fault fails.
        return "nothing";
    }

    static const Shared& shared() {
        // Made at the first play and reused by the later ones.
        static const Shared made;
        return made;
    }

    void TearDown() override { fs::remove(file_); }

    std::string printed;

private:
    fs::path file_ = fs::temp_directory_path() / fmt::format("script-test-{}.scenario", getpid());
};

TEST_F(Script, EachRowOfATableIsAScenarioOfItsOwnAndAFailureNamesTheRow) {
    // Three rows make three scenarios: 5 and 12 match, and 7 against 8 fails. The quotes around 12
    // are not part of its value. The message gives both the line of the command and the line of
    // the row.
    const Tally tally = play(R"(scenario gnit $gnit is kept
rows gnit shown
    5     5
    7     8
    "12"  12
end
# $gnit and ${shown} are filled in below, and a comment may name what it likes: $nothing.
set gnit $gnit
expect gnit == ${shown}
)");
    EXPECT_EQ(tally.passed, 2);
    EXPECT_EQ(tally.failed, 1);
    EXPECT_NE(printed.find(":9: gnit 7 is kept, in the row of line 4 (7 8): expected gnit == 8, found 7"), printed.npos)
        << printed;
}

TEST_F(Script, EachRepeatsTheRestOfAScenarioForTheRowsThatAgreeWithTheOuterOnes) {
    // Only the inner rows of the outer row's level are played: 10 and 20 for low, 30 for high.
    const Tally tally = play(R"(scenario $level
rows level
    low
    high
end
each level health
    low  10
    high 30
    low  20
end
set health $health
print health
)");
    // The tally counts the two outer rows, not the three inner repeats. The output keeps the outer
    // order, so both values for low come before the one for high.
    EXPECT_EQ(tally.passed, 2);
    EXPECT_EQ(printed, "health = 10\nhealth = 20\nhealth = 30\n");
}

TEST_F(Script, AValueIsOneWordWhateverItHoldsAndNeverACommand) {
    // The double blank must survive in the first value, and the second must be stored as text
    // although it reads like a command.
    const Tally tally = play(R"(scenario $name
rows name  text
    spaced "two  words"
    verb   "print scene"
end
set usertest $text
expect usertest == "$text"
expect usertest == ${text}
)");
    EXPECT_EQ(tally.passed, 2) << printed;
    EXPECT_EQ(printed.find("scene ="), printed.npos) << printed;

    // The scenario's name uses no column, so the report adds the row's value to it: a, tick 1. A
    // value in the place of a command is refused.
    play("scenario a\nrows x\n\"tick 1\"\nend\n$x\n");
    EXPECT_NE(printed.find(":5: a, tick 1, in the row of line 3 (tick 1): a command is written out, not a value"),
              printed.npos)
        << printed;
}

TEST_F(Script, AFaultyTableIsNamedAtItsLine) {
    // A table without an end is reported where it opens. In the last case the outer row has x as 1
    // and the inner row has 2, so none agrees.
    const std::pair<const char*, const char*> cases[] = {
        {"scenario a\nrows x y\n1 2\n3\nend\n", ":4: the row has 1 values for 2 columns"},
        {"scenario a\nrows x\n1\n", ":2: the table has no 'end'"},
        {"scenario a\nrows x x\n1 2\nend\n", ":2: the column 'x' is named twice"},
        {"scenario a\nrows\nend\n", ":2: a table needs the names of its columns"},
        {"scenario a\ntick 1\neach x\nend\nexpect gnit == 1\n", ":3: the table has no rows"},
        {"scenario a\ntick 1\nrows x\n1\nend\n", ":3: 'rows' stands only at the top of a scenario"},
        {"scenario a ${x\nrows x\n1\nend\n", ":1: a brace is left open"},
        {"scenario a\nrows x-y\n1\nend\n", ":2: 'x-y' is no column's name"},
        {"scenario a\nrows x\n1\nend\neach y\n$x\nend\n", ":6: '$x' is a row's value, which is written out"},
        {"scenario a\nrows x\n1\nend\neach x y\n2 3\nend\n",
         ":5: no row of the table agrees with the row of line 3 (1)"},
    };
    for (const auto& [text, fault] : cases) EXPECT_NE(refusal(text).find(fault), std::string::npos) << text;

    // These texts are read without a fault and fail when the command is played, so play returns
    // and the message is in the output.
    const std::pair<const char*, const char*> failures[] = {
        {"set gnit $y", "no table has a column for $y"},
        {"set gnit ${x", "a brace is left open"},
        {"set gnit ${$x}", "'${$x}' is no column's name"},
        {"set gnit ${}", "'${}' is no column's name"},
    };
    for (const auto& [line, fault] : failures) {
        play(fmt::format("scenario a\nrows x\n1\nend\n{}\n", line));
        EXPECT_NE(printed.find(fmt::format(":5: a, 1, in the row of line 3 (1): {}", fault)), printed.npos) << printed;
    }
}

} // namespace
} // namespace vandrel::play
