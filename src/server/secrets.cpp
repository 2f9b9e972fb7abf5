/*
 * Makes random keys, hashes tokens and hashes passwords with libsodium. Tokens get a fast digest
 * that can be looked up, passwords a slow salted hash whose memory use is bounded by a fixed
 * number of turns.
 */
#include "server/secrets.hpp"

#include "server/service.hpp"

#include <array>
#include <sodium.h>
#include <stdexcept>

namespace vandrel::server {
namespace {

using Bits256 = std::array<unsigned char, 32>;

void start_sodium() {
    // Runs once, even with several threads. sodium_init returns 1 when the library is already set
    // up, hence the test for zero or more.
    static const bool started = sodium_init() >= 0;
    if (!started) throw std::runtime_error("there is no source of random numbers");
}

std::string hex(const Bits256& bits) {
    // 32 bytes make 64 digits, plus the terminator.
    char text[2 * sizeof bits + 1];
    return sodium_bin2hex(text, sizeof text, bits.data(), bits.size());
}

Bits256 digest(std::string_view text) {
    start_sodium();
    Bits256 bits;
    crypto_generichash(bits.data(), bits.size(), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                       nullptr, 0);
    return bits;
}

} // namespace

std::string random_key() {
    start_sodium();
    Bits256 bits;
    randombytes_buf(bits.data(), bits.size());
    return hex(bits);
}

std::string token_hash(std::string_view token) {
    return hex(digest(token));
}

bool same_secret(std::string_view one, std::string_view other) {
    // sodium_memcmp needs equal lengths, and the digests give both sides 32 bytes whatever was
    // passed in.
    return sodium_memcmp(digest(one).data(), digest(other).data(), sizeof(Bits256)) == 0;
}

// Holds one of the hasher's free turns for its lifetime, so a turn is returned even when hashing
// throws.
class PasswordHasher::Turn {
public:
    explicit Turn(PasswordHasher& hasher) : hasher_(hasher) {
        std::unique_lock lock(hasher_.mutex_);
        hasher_.turn_ended_.wait(lock, [&] { return hasher_.free_turns_ > 0; });
        --hasher_.free_turns_;
    }

    ~Turn() {
        const std::scoped_lock lock(hasher_.mutex_);
        ++hasher_.free_turns_;
        hasher_.turn_ended_.notify_one();
    }

private:
    PasswordHasher& hasher_;
};

PasswordHasher::PasswordHasher(bool cheap)
    : passes_(cheap ? crypto_pwhash_argon2id_OPSLIMIT_MIN : 2),
      memory_(cheap ? crypto_pwhash_argon2id_MEMLIMIT_MIN : 19 << 20) {
    start_sodium();
}

std::string PasswordHasher::hash(std::string_view password) {
    const Turn turn(*this);
    char text[crypto_pwhash_argon2id_STRBYTES];
    if (crypto_pwhash_argon2id_str(text, password.data(), password.size(), passes_, memory_) != 0)
        throw std::bad_alloc();
    return text;
}

bool PasswordHasher::matches(std::string_view password, const std::optional<std::string>& stored) {
    // hash takes a turn of its own, so none may be held here: callers that each held one while
    // waiting for a second could block one another for good.
    if (!stored) {
        hash(password);
        return false;
    }
    const Turn turn(*this);
    // The stored text carries its own salt and cost, so hashes made with other settings still
    // verify.
    return crypto_pwhash_argon2id_str_verify(stored->c_str(), password.data(), password.size()) == 0;
}

} // namespace vandrel::server
