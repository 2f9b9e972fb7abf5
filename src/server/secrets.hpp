#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace vandrel::server {

// What is stored in a token's place, so that the database gives no session away.
std::string token_hash(std::string_view token);

// Takes the same time wherever the two differ.
bool same_secret(std::string_view one, std::string_view other);

// Argon2id. Each hash takes 19 MiB, so only a few run at once and the other callers wait.
class PasswordHasher {
public:
    explicit PasswordHasher(bool cheap);

    std::string hash(std::string_view password);

    // Without a hash, for an unknown name, it fails after the same work.
    bool matches(std::string_view password, const std::optional<std::string>& hash);

private:
    class Turn;

    unsigned passes_;
    std::size_t memory_;
    std::mutex mutex_;
    std::condition_variable turn_ended_;
    int free_turns_ = 4;
};

} // namespace vandrel::server
