#include "server/http/crowd.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace vandrel::server {
namespace {

using std::chrono::seconds;
using Phase = Crowd::Phase;

// A connection that only notes that it was asked to make way, and then goes when the test says.
class Line : public Crowd::Place {
public:
    void make_way() override { asked = true; }
    bool asked = false;
};

// Room for four in all and three from one address; each comes a second after the one before, and so its time runs
// out a second later.
TEST(Crowd, MakesRoomWithOneThatWaitsFromTheBusiestAddress) {
    Crowd crowd(4, 3);
    LoopClock::time_point deadline{};
    std::vector<std::shared_ptr<Line>> lines;
    const auto come = [&](const char* address) {
        auto line = std::make_shared<Line>();
        deadline += seconds(1);
        line->set(Phase::waiting, deadline);
        const bool admitted = crowd.enter(line, address);
        lines.push_back(line);
        return admitted;
    };
    const auto asked = [&] {
        std::vector<bool> states;
        for (const auto& line : lines) states.push_back(line->asked);
        return states;
    };

    ASSERT_TRUE(come("a"));
    ASSERT_TRUE(come("a"));
    ASSERT_TRUE(come("a"));
    lines[2]->set(Phase::arriving);
    ASSERT_TRUE(come("b"));
    EXPECT_EQ(asked(), std::vector<bool>(4, false));

    // One too many in all: of "a", which holds the most, the one that waits longest goes.
    EXPECT_TRUE(come("c"));
    EXPECT_EQ(asked(), (std::vector<bool>{true, false, false, false, false}));

    // One too many from "a", counting the one that has not gone yet: its request that is arriving stays.
    EXPECT_TRUE(come("a"));
    EXPECT_EQ(asked(), (std::vector<bool>{true, true, false, false, false, false}));
    crowd.leave(*lines[0]);
    crowd.leave(*lines[1]);

    // One too many in all, when all of the busiest address's are arriving or answered but the newcomer: it is
    // turned away, and not counted.
    lines[5]->set(Phase::answering);
    EXPECT_FALSE(come("a"));
    EXPECT_EQ(crowd.size(), 4U);

    // One that was asked but whose request began meanwhile is spared, and may be asked again.
    lines[5]->set(Phase::waiting);
    EXPECT_TRUE(come("d"));
    EXPECT_TRUE(lines[5]->asked);
    lines[5]->asked = false;
    crowd.spare(*lines[5]);
    EXPECT_TRUE(come("e"));
    EXPECT_TRUE(lines[5]->asked);
    for (const auto& line : lines) crowd.leave(*line);
    EXPECT_EQ(crowd.size(), 0U);
}

// Memory is given back each time that a crowd of 64 or more has halved, and once its last has gone.
TEST(Crowd, SaysWhenManyHaveGone) {
    for (const std::size_t many : {63, 64, 200}) {
        SCOPED_TRACE(many);
        Crowd crowd(1000, 1000);
        std::vector<std::shared_ptr<Line>> lines(many);
        for (auto& line : lines) {
            line = std::make_shared<Line>();
            ASSERT_TRUE(crowd.enter(line, "a"));
        }
        std::vector<std::size_t> left_when_said;
        while (!lines.empty()) {
            const bool said = crowd.leave(*lines.back());
            lines.pop_back();
            if (said) left_when_said.push_back(lines.size());
        }
        const std::vector<std::size_t> expected = many == 63   ? std::vector<std::size_t>{}
                                                  : many == 64 ? std::vector<std::size_t>{31, 0}
                                                               : std::vector<std::size_t>{99, 49, 0};
        EXPECT_EQ(left_when_said, expected);
    }
}

} // namespace
} // namespace vandrel::server
