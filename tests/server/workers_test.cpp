#include "server/http/workers.hpp"

#include <future>
#include <gmock/gmock.h>
#include <latch>
#include <mutex>

namespace vandrel::server {
namespace {

using Lane = Workers::Lane;

// One worker, held by a first job while a flood from one address and then a job from another are given: the other's
// runs next but one, not behind the flood.
TEST(Workers, TakeEachAddressInTurn) {
    Workers workers(1, 0);
    std::promise<void> go;
    std::mutex order_lock;
    std::vector<std::string> order;
    const auto note = [&](std::string what) {
        return [&, what] {
            const std::scoped_lock lock(order_lock);
            order.push_back(what);
        };
    };
    std::latch held(1);
    workers.give(Lane::dear, "a", [&, wait = go.get_future().share()] {
        held.count_down();
        wait.wait();
    });
    held.wait();
    for (int count = 0; count < 100; ++count) workers.give(Lane::dear, "a", note("a"));
    workers.give(Lane::dear, "b", note("b"));
    std::latch done(1);
    workers.give(Lane::dear, "a", [&] { done.count_down(); });
    go.set_value();
    done.wait();
    ASSERT_EQ(order.size(), 101U);
    EXPECT_EQ(order[1], "b");
}

// While every worker of dear jobs is held, a cheap job runs all the same; a flood of cheap ones is not run first by
// the workers of dear ones.
TEST(Workers, RunCheapJobsBesideDearOnes) {
    Workers workers(2, 1);
    std::promise<void> go;
    const auto wait = go.get_future().share();
    std::latch held(2);
    for (int count = 0; count < 2; ++count) {
        workers.give(Lane::dear, "a", [&held, wait] {
            held.count_down();
            wait.wait();
        });
    }
    held.wait();
    for (int count = 0; count < 10; ++count) workers.give(Lane::dear, "a", [] {});
    std::promise<void> ran;
    workers.give(Lane::cheap, "b", [&] { ran.set_value(); });
    ran.get_future().wait(); // however long that takes; it would wait for ever behind the dear ones
    go.set_value();
}

// On closing, what waits is dropped, and what runs finishes.
TEST(Workers, DropWhatWaitsWhenClosed) {
    Workers workers(1, 0);
    std::promise<void> go;
    std::latch held(1);
    bool finished = false;
    workers.give(Lane::dear, "a", [&, wait = go.get_future().share()] {
        held.count_down();
        wait.wait();
        finished = true;
    });
    held.wait();
    auto dropped = std::make_shared<int>();
    std::weak_ptr<int> watch = dropped;
    bool ran = false;
    workers.give(Lane::dear, "a", [&ran, dropped = std::move(dropped)] { ran = true; });
    std::thread release([&] { // once it is closed
        while (workers.give(Lane::cheap, "b", [] {})) std::this_thread::yield();
        go.set_value();
    });
    workers.close();
    release.join();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(workers.give(Lane::cheap, "a", [] {}));
}

// What does not fit waits, first come first in, and one that has gone gives its room to the next.
TEST(Budget, LetsInWhatFitsInTurn) {
    Budget budget(100);
    std::vector<int> let_in;
    EXPECT_TRUE(budget.take(60, [] { return true; }));
    EXPECT_FALSE(budget.take(50, [&] { return let_in.push_back(1), false; })); // gone by then
    EXPECT_FALSE(budget.take(30, [&] { return let_in.push_back(2), true; }));
    EXPECT_FALSE(budget.take(10, [&] { return let_in.push_back(3), true; })) << "it fits, but others came first";
    budget.give_back(60);
    EXPECT_EQ(let_in, (std::vector{1, 2, 3}));
    EXPECT_EQ(budget.held(), 40U);
}

} // namespace
} // namespace vandrel::server
