#include "server/storage/database.hpp"

#include "server/storage/schema.hpp"

#include <condition_variable>
#include <utility>

namespace vandrel::server {

struct Database::Waiting {
    explicit Waiting(const Change& change) : change(change) {}

    const Change& change;
    std::exception_ptr failure;
    bool done = false;
    std::condition_variable woken;
};

Database::Database(const std::filesystem::path& folder) : writer_(open_database(folder)) {
    if (!folder.empty()) reader_.emplace(folder / file_name, Connection::Access::read);
}

// The disk's flush is what a write costs, so all who arrive during one commit share the next. The first of them
// carries it out.
void Database::write(const Change& change) {
    const auto mine = std::make_shared<Waiting>(change);
    std::unique_lock lock(queueing_);
    queue_.push_back(mine);
    mine->woken.wait(lock, [&] { return mine->done || !committing_; });

    if (!mine->done) {
        committing_ = true;
        const auto batch = std::exchange(queue_, {});
        lock.unlock();
        commit(batch);
        lock.lock();
        committing_ = false;
        for (const auto& waiting : batch) waiting->done = true;
        const auto next = queue_.empty() ? nullptr : queue_.front();
        lock.unlock();

        if (next) next->woken.notify_one();
        for (const auto& waiting : batch) waiting->woken.notify_one();
    }
    if (mine->failure) std::rethrow_exception(mine->failure);
}

// A change fails only when the storage does, so the whole batch fails with it.
void Database::commit(const std::vector<std::shared_ptr<Waiting>>& batch) {
    const std::scoped_lock lock(writing_);
    try {
        if (writer_.in_transaction()) writer_.run("ROLLBACK");
        writer_.run("BEGIN IMMEDIATE");
        for (const auto& waiting : batch) waiting->change(writer_);
        writer_.run("COMMIT");
    } catch (...) {
        for (const auto& waiting : batch) waiting->failure = std::current_exception();
        try {
            if (writer_.in_transaction()) writer_.run("ROLLBACK");
        } catch (const StorageError&) {
            // The next commit tries again before it begins.
        }
    }
}

} // namespace vandrel::server
