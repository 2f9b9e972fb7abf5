/*
 * Keeps texts as files under one folder and passes secrets to the desktop's key ring, keyed by the
 * path that a file of the same name would have. File work runs on the caller's thread, while each
 * key ring call runs as a job on its own thread with a bounded wait.
 */
#include "platform/desktop/folder_storage.hpp"

#include "platform/desktop/owned.hpp"

#include <fstream>
#include <future>
#include <libsecret/secret.h>
#include <sstream>
#include <thread>

namespace vandrel {

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::seconds key_ring_patience{2};

constexpr SecretSchema schema{"vandrel.Login", SECRET_SCHEMA_NONE, {{"record", SECRET_SCHEMA_ATTRIBUTE_STRING}}};

// A locked or broken key ring can keep a caller waiting for good. The game waits a moment, then goes on without it.
template <class Job>
auto ask_key_ring(Job job) {
    using Answer = decltype(job());
    // The future of a packaged task does not block when destroyed, as one from std::async would,
    // so a stuck job cannot hold the caller. The job may outlive the call and must own all it
    // uses, which is why the callers capture by value.
    std::packaged_task<Answer()> task(std::move(job));
    auto answer = task.get_future();
    std::thread(std::move(task)).detach();
    // On a timeout the caller gets an empty answer, nullopt or false, though the job may still
    // finish later.
    return answer.wait_for(key_ring_patience) == std::future_status::ready ? answer.get() : Answer{};
}

} // namespace

std::optional<std::string> FolderStorage::read(std::string_view name) {
    std::ifstream file(folder_ / name, std::ios::binary);
    std::ostringstream text;
    // A file that cannot be opened gives nullopt, an empty one an empty string.
    if (!file) return std::nullopt;
    text << file.rdbuf();
    return text.str();
}

// The new text takes the place of the old one only once it is whole.
void FolderStorage::write(std::string_view name, std::string_view text) {
    std::error_code ignored;
    fs::create_directories(folder_, ignored);
    const fs::path draft = folder_ / (std::string(name) + ".new");
    std::ofstream file(draft, std::ios::binary);
    file << text;
    file.close();
    // Closing flushes, so the stream's state now tells whether every byte was written. After a
    // failure the old text stays.
    if (file) fs::rename(draft, folder_ / name, ignored);
}

std::optional<std::string> FolderStorage::read_secret(std::string_view name) {
    return ask_key_ring([record = folder_ / name]() -> std::optional<std::string> {
        const Owned<char, secret_password_free> secret{
            secret_password_lookup_sync(&schema, nullptr, nullptr, "record", record.c_str(), nullptr)};
        // No error is asked for, so a failed lookup and a missing record look alike.
        if (!secret) return std::nullopt;
        return secret.get();
    });
}

bool FolderStorage::write_secret(std::string_view name, std::string_view text) {
    return ask_key_ring([record = folder_ / name, secret = std::string(text)] {
        GError* error = nullptr;
        // An empty secret removes the record. Clearing returns false when nothing matched, so
        // success is judged by the error alone.
        if (secret.empty()) secret_password_clear_sync(&schema, nullptr, &error, "record", record.c_str(), nullptr);
        else
            secret_password_store_sync(&schema, SECRET_COLLECTION_DEFAULT, "Vandrel login", secret.c_str(), nullptr,
                                       &error, "record", record.c_str(), nullptr);
        return !Owned<GError, g_error_free>{error};
    });
}

} // namespace vandrel
