#include "server/http/watchdog.hpp"

#include <gtest/gtest.h>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace vandrel::server {
namespace {

using std::chrono::seconds;

// A connection's socket, whose far end shows whether the watchdog hung up on it.
class Line {
public:
    Line() { socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends_); }
    ~Line() {
        close(ends_[0]);
        close(ends_[1]);
    }
    Line(const Line&) = delete;

    int socket() const { return ends_[0]; }
    // Bytes from the far end, which the watched socket has not read.
    void say(std::string_view bytes) const {
        ASSERT_EQ(send(ends_[1], bytes.data(), bytes.size(), 0), std::ssize(bytes));
    }
    bool hung_up() const {
        char byte = 0;
        return recv(ends_[1], &byte, 1, 0) == 0;
    }

private:
    int ends_[2]{-1, -1};
};

// Room for four in all and three from one address, on a clock that only the test moves.
TEST(Watchdog, MakesRoomWithOneThatWaitsFromTheBusiestAddress) {
    Watchdog::Clock::time_point now{};
    Watchdog watchdog(
        4, 3, [&] { return now; }, std::chrono::hours(1));
    Line a1, a2, a3, b1, c1, a4, a5;
    const auto open = [&](const Line& line, const char* address) {
        watchdog.open(line.socket(), address, seconds(15));
        now += seconds(1);
    };
    const auto hung_up = [](std::initializer_list<const Line*> lines) {
        std::vector<bool> states;
        for (const Line* line : lines) states.push_back(line->hung_up());
        return states;
    };

    open(a1, "a");
    open(a2, "a");
    open(a3, "a");
    watchdog.begin(a3.socket(), Watchdog::Phase::arriving);
    open(b1, "b");
    EXPECT_EQ(hung_up({&a1, &a2, &a3, &b1}), std::vector<bool>(4, false));

    // One too many in all: of "a", which holds the most, the one that waits longest goes.
    open(c1, "c");
    EXPECT_EQ(hung_up({&a1, &a2, &a3, &b1, &c1}), (std::vector<bool>{true, false, false, false, false}));

    // One too many from "a", counting the one that has not gone yet: its request that is arriving stays.
    open(a4, "a");
    EXPECT_EQ(hung_up({&a2, &a3, &a4}), (std::vector<bool>{true, false, false}));
    watchdog.forget(a1.socket());
    watchdog.forget(a2.socket());

    // One too many in all, when all of the busiest address's are arriving or answered but the newcomer: it goes.
    watchdog.allow(a4.socket(), Watchdog::Phase::answering, seconds(60));
    open(a5, "a");
    EXPECT_EQ(hung_up({&a3, &a4, &a5, &b1, &c1}), (std::vector<bool>{false, false, true, false, false}));
    watchdog.forget(a5.socket());

    // Then each goes when its time is out, and not before: a request arriving has the time that its connection had.
    now += seconds(11);
    watchdog.look();
    EXPECT_EQ(hung_up({&a3, &b1, &c1, &a4}), (std::vector<bool>{true, true, false, false}));
    now += seconds(60);
    watchdog.look();
    EXPECT_EQ(hung_up({&c1, &a4}), (std::vector<bool>{true, true}));
}

// A request whose first bytes have come is arriving, though they wait to be read; one that has sent nothing goes in
// its place, and the newcomer only when nothing else can, whatever it has sent: when there are too many in all, and too
// many from its address.
TEST(Watchdog, KeepsOneWhoseFirstBytesHaveComeUnread) {
    for (const auto& [room, room_per_address] : {std::pair{1, 2}, std::pair{2, 1}}) {
        // Lines from one address, a second apart, of which those that have sent a byte are marked; then who stays.
        const auto stays = [&, room = room, room_per_address = room_per_address](std::vector<bool> sent) {
            Watchdog::Clock::time_point now{};
            const int extra = static_cast<int>(sent.size()) - 2;
            Watchdog watchdog(
                room + extra, room_per_address + extra, [&] { return now; }, std::chrono::hours(1));
            std::vector<Line> lines(sent.size());
            for (std::size_t line = 0; line < lines.size(); ++line) {
                if (sent[line]) lines[line].say("G");
                watchdog.open(lines[line].socket(), "a", seconds(15));
                now += seconds(1);
            }
            std::vector<bool> staying;
            for (const Line& line : lines) staying.push_back(!line.hung_up());
            return staying;
        };
        EXPECT_EQ(stays({true, true}), (std::vector<bool>{true, false})) << "room " << room;
        EXPECT_EQ(stays({true, false, true}), (std::vector<bool>{true, false, true})) << "room " << room;
    }
}

} // namespace
} // namespace vandrel::server
