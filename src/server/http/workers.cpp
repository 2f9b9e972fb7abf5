#include "server/http/workers.hpp"

#include <utility>

namespace vandrel::server {

Workers::Workers(unsigned dear_threads, unsigned cheap_threads) {
    for (unsigned count = 0; count < dear_threads + cheap_threads; ++count) {
        threads_.emplace_back([this, cheap_only = count >= dear_threads] { work(cheap_only); });
    }
}

Workers::~Workers() {
    close();
}

bool Workers::give(Lane lane, const std::string& address, std::function<void()> job) {
    {
        const std::scoped_lock lock(mutex_);
        if (closed_) return false;
        Queue& queue = lane == Lane::cheap ? cheap_ : dear_;
        auto& jobs = queue.of_address[address];
        if (jobs.empty()) queue.turns.push_back(address);
        jobs.push_back(std::move(job));
        // A cheap job wakes a thread of dear ones when none of its own waits, which runs it all the same.
        call(lane == Lane::cheap && !idle_cheap_.empty() ? idle_cheap_ : idle_dear_);
    }
    return true;
}

// Under the lock, so that the thread that is called cannot have ended meanwhile.
void Workers::call(std::vector<Idle*>& idle) {
    if (idle.empty()) return;
    Idle* const thread = idle.back();
    idle.pop_back();
    thread->called = true;
    thread->woken.notify_one();
}

// What is dropped lets go of its connections outside the lock, as they log when they end.
void Workers::close() {
    Queue cheap, dear;
    {
        const std::scoped_lock lock(mutex_);
        closed_ = true;
        std::swap(cheap, cheap_);
        std::swap(dear, dear_);
        while (!idle_cheap_.empty()) call(idle_cheap_);
        while (!idle_dear_.empty()) call(idle_dear_);
    }
    cheap = {};
    dear = {};
    threads_.clear();
}

Workers::Job Workers::Queue::take() {
    const auto address = of_address.find(turns.front());
    turns.pop_front();
    Job job = std::move(address->second.front());
    address->second.pop_front();
    if (address->second.empty()) {
        of_address.erase(address);
    } else {
        turns.push_back(address->first);
    }
    return job;
}

// A thread that finds nothing to run puts itself among the idle and waits until a job, or the close, calls it.
void Workers::work(bool cheap_only) {
    Idle idle;
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            while (!closed_ && cheap_.empty() && (cheap_only || dear_.empty())) {
                idle.called = false;
                (cheap_only ? idle_cheap_ : idle_dear_).push_back(&idle);
                idle.woken.wait(lock, [&] { return idle.called; });
            }
            if (closed_) return;
            job = cheap_only || dear_.empty() ? cheap_.take() : dear_.take();
        }
        job();
    }
}

bool Budget::take(std::size_t bytes, std::function<bool()> taken) {
    const std::scoped_lock lock(mutex_);
    if (waiting_.empty() && held_ + bytes <= room_) {
        held_ += bytes;
        return true;
    }
    waiting_.push_back({bytes, std::move(taken)});
    return false;
}

void Budget::give_back(std::size_t bytes) {
    std::list<Waiting> let_in;
    {
        const std::scoped_lock lock(mutex_);
        held_ -= bytes;
        while (!waiting_.empty() && held_ + waiting_.front().bytes <= room_) {
            held_ += waiting_.front().bytes;
            let_in.splice(let_in.end(), waiting_, waiting_.begin());
        }
    }
    // One that has gone gives its bytes back, which may let in the next.
    for (Waiting& waiting : let_in) {
        if (!waiting.taken()) give_back(waiting.bytes);
    }
}

std::size_t Budget::held() const {
    const std::scoped_lock lock(mutex_);
    return held_;
}

} // namespace vandrel::server
