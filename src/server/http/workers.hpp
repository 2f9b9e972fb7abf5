#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vandrel::server {

// A few threads that run what they are given, in turn. Its lock is held only to take or give a job.
class Workers {
public:
    Workers() : Workers(8) {}
    explicit Workers(unsigned threads);
    ~Workers();

    // False once it is closed: the job is not run.
    bool give(std::function<void()> job);
    // Runs what was given, then lets the threads end.
    void close();

private:
    void work();

    std::mutex mutex_;
    std::condition_variable given_;
    std::deque<std::function<void()>> jobs_;
    bool closed_ = false;
    std::vector<std::jthread> threads_;
};

} // namespace vandrel::server
