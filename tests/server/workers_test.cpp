#include "server/http/workers.hpp"

#include <functional>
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

// A job that holds its worker until it is let go.
struct Hold {
    std::promise<void> go;
    std::shared_future<void> wait = go.get_future().share();
    std::latch held{1};

    std::function<void()> job() {
        return [this, wait = wait] {
            held.count_down();
            wait.wait();
        };
    }
};

// While the worker of dear jobs is held, a cheap job runs all the same. Once the worker of cheap ones is held too, a
// flood of cheap jobs is not run first by the worker of dear ones, which takes the dear job that came after them; and
// with nothing dear left, it wakes for a cheap one. Each wait is however long it takes: a job that is not run waits
// for ever.
TEST(Workers, RunCheapJobsBesideDearOnes) {
    // What the jobs touch outlives the workers, which end first.
    Hold dear_worker, cheap_worker;
    std::promise<void> ran, woken;
    std::mutex order_lock;
    std::vector<std::string> order;
    std::latch done(11);
    const auto note = [&](std::string what) {
        return [&, what] {
            {
                const std::scoped_lock lock(order_lock);
                order.push_back(what);
            }
            done.count_down();
        };
    };
    Workers workers(1, 1);

    workers.give(Lane::dear, "a", dear_worker.job());
    dear_worker.held.wait();
    workers.give(Lane::cheap, "b", [&] { ran.set_value(); });
    ran.get_future().wait();

    workers.give(Lane::cheap, "b", cheap_worker.job());
    cheap_worker.held.wait();
    for (int count = 0; count < 10; ++count) workers.give(Lane::cheap, "b", note("cheap"));
    workers.give(Lane::dear, "a", note("dear"));
    dear_worker.go.set_value();
    done.wait();
    ASSERT_EQ(order.size(), 11U);
    EXPECT_EQ(order.front(), "dear");

    workers.give(Lane::cheap, "b", [&] { woken.set_value(); });
    woken.get_future().wait();
    cheap_worker.go.set_value();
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
