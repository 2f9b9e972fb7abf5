#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace vandrel::server {

// A few threads that run what they are given, fairly by address: each address's jobs wait in a queue of their own, and
// the addresses take turns, one job each, so that one address's flood delays another's jobs by one of its own at most.
// What is cheap goes in a lane of its own, which threads of its own run, and which the others run when no dear job
// waits: a flood of cheap jobs holds up no dear one, nor a flood of dear ones a cheap one. Its lock is held only to
// take or give a job, and a job wakes one thread that waits and may run it, never all of them: under a steady stream
// of saves the threads that woke for nothing would fight for the lock, and the save that was given would wait.
class Workers {
public:
    enum class Lane { cheap, dear };

    Workers() : Workers(8, 2) {}
    Workers(unsigned dear_threads, unsigned cheap_threads);
    ~Workers();

    // False once it is closed: the job is not run.
    bool give(Lane lane, const std::string& address, std::function<void()> job);
    // Drops what waits, lets what runs finish, then lets the threads end.
    void close();

private:
    using Job = std::function<void()>;
    struct Queue {
        std::unordered_map<std::string, std::deque<Job>> of_address;
        std::deque<std::string> turns; // each address that has jobs, once
        bool empty() const { return turns.empty(); }
        Job take();
    };

    // A thread that waits for a job, on a signal of its own.
    struct Idle {
        std::condition_variable woken;
        bool called = false;
    };

    void work(bool cheap_only);
    void call(std::vector<Idle*>& idle);

    std::mutex mutex_;
    Queue cheap_, dear_;
    std::vector<Idle*> idle_cheap_, idle_dear_; // threads of each kind that wait, each once
    bool closed_ = false;
    std::vector<std::jthread> threads_;
};

// The bytes of requests that have been read and not yet answered, held to a sum. A request that does not fit waits,
// its body unread, until what is answered makes room; those that wait are let in first come, first in. Any thread
// may call it.
class Budget {
public:
    explicit Budget(std::size_t bytes) : room_(bytes) {}

    // Takes `bytes` now when they fit, and says so; or calls `taken` from some thread once they do. `taken` says
    // whether its taker is still there: the bytes of one that is not are given back at once.
    bool take(std::size_t bytes, std::function<bool()> taken);
    void give_back(std::size_t bytes);

    std::size_t held() const;

private:
    struct Waiting {
        std::size_t bytes;
        std::function<bool()> taken;
    };

    std::size_t room_;
    mutable std::mutex mutex_;
    std::size_t held_ = 0;
    std::list<Waiting> waiting_;
};

} // namespace vandrel::server
