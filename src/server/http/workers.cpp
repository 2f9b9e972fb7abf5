#include "server/http/workers.hpp"

namespace vandrel::server {

Workers::Workers(unsigned threads) {
    for (unsigned count = 0; count < threads; ++count) threads_.emplace_back([this] { work(); });
}

Workers::~Workers() {
    close();
}

bool Workers::give(std::function<void()> job) {
    {
        const std::scoped_lock lock(mutex_);
        if (closed_) return false;
        jobs_.push_back(std::move(job));
    }
    given_.notify_one();
    return true;
}

void Workers::close() {
    {
        const std::scoped_lock lock(mutex_);
        closed_ = true;
    }
    given_.notify_all();
    threads_.clear();
}

void Workers::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            given_.wait(lock, [&] { return closed_ || !jobs_.empty(); });
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}

} // namespace vandrel::server
