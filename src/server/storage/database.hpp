#pragma once

#include "server/storage/sqlite.hpp"

#include <filesystem>
#include <functional>
#include <mutex>
#include <vector>

namespace vandrel::server {

// Everything that the server remembers. Any number of threads may use it.
class Database {
public:
    static constexpr std::string_view file_name = "vandrel.db";

    using Change = std::function<void(Connection&)>;

    // Opens or makes the database of a data folder; with no folder, one in memory. A damaged, foreign or newer
    // database throws StorageError and is left as it is.
    explicit Database(const std::filesystem::path& folder);

    auto read(auto&& reader) {
        const std::scoped_lock lock(reader_ ? reading_ : writing_);
        return reader(reader_ ? *reader_ : writer_);
    }

    // Returns once the change is on disk. Throws StorageError if it is not, and then none of it is.
    void write(const Change& change);

private:
    struct Waiting;

    void commit(const std::vector<std::shared_ptr<Waiting>>& batch);

    std::mutex writing_;
    Connection writer_;
    std::mutex reading_;
    std::optional<Connection> reader_; // so that nobody's read waits for the disk

    std::mutex queueing_;
    std::vector<std::shared_ptr<Waiting>> queue_;
    bool committing_ = false;
};

} // namespace vandrel::server
