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
        std::ofstream(file_) << text;
        testing::internal::CaptureStdout();
        try {
            const Tally tally = play_file(shared(), file_, "");
            printed = testing::internal::GetCapturedStdout();
            return tally;
        } catch (...) {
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
        return "nothing";
    }

    static const Shared& shared() {
        static const Shared made;
        return made;
    }

    void TearDown() override { fs::remove(file_); }

    std::string printed;

private:
    fs::path file_ = fs::temp_directory_path() / fmt::format("script-test-{}.scenario", getpid());
};

TEST_F(Script, EachRowOfATableIsAScenarioOfItsOwnAndAFailureNamesTheRow) {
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

TEST_F(Script, EachRepeatsTheRestOfAScenarioAndAnOuterRowCanPickAnInnerColumn) {
    // Each pair of health and gnit must agree with the column that the outer row names.
    const Tally tally = play(R"(scenario $which
rows which
    low
    high
end
each health low high
    10 10 30
    20 20 21
end
set health $health
set gnit ${$which}
expect gnit < 30
)");
    EXPECT_EQ(tally.passed, 1);
    EXPECT_EQ(tally.failed, 1);
    EXPECT_NE(
        printed.find("high, in the row of line 4 (high), the row of line 7 (10 10 30): expected gnit < 30, found 30"),
        printed.npos)
        << printed;
}

TEST_F(Script, AFaultyTableIsNamedAtItsLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"scenario a\nrows x y\n1 2\n3\nend\n", ":4: the row has 1 values for 2 columns"},
        {"scenario a\nrows x\n1\n", ":2: the table has no 'end'"},
        {"scenario a\nrows x x\n1 2\nend\n", ":2: the column 'x' is named twice"},
        {"scenario a\nrows\nend\n", ":2: a table needs the names of its columns"},
        {"scenario a\ntick 1\neach x\nend\nexpect gnit == 1\n", ":3: the table has no rows"},
        {"scenario a\ntick 1\nrows x\n1\nend\n", ":3: 'rows' stands only at the top of a scenario"},
        {"scenario a\nrows x\n1\nend\nset gnit ${x\n", ":5: a brace is left open"},
        {"scenario a ${x\nrows x\n1\nend\n", ":1: a brace is left open"},
    };
    for (const auto& [text, fault] : cases) EXPECT_NE(refusal(text).find(fault), std::string::npos) << text;

    play("scenario a\nrows x\n1\nend\nset gnit $y\n");
    EXPECT_NE(printed.find(":5: a, 1, in the row of line 3 (1): no table has a column for $y"), printed.npos)
        << printed;
}

} // namespace
} // namespace vandrel::play
