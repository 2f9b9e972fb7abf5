/*
 * Ties a browser's cookie to an account. begin_session puts a random token in the cookie and only
 * its hash in the database; require_account hashes the token that comes back and looks for that
 * row. Each refusal is thrown, so a script that calls these checks first goes no further when one
 * fails.
 */
#include "server/scripts/sessions.hpp"

#include "records/text.hpp"

#include <fmt/format.h>

namespace vandrel::server {
namespace {

constexpr std::string_view cookie_start = "vandrel_session=";
// 2,592,000 seconds, counted from the last noted use and not from the login.
constexpr std::int64_t lifetime = 30 * 24 * 60 * 60;
constexpr std::int64_t renewal_step = 60; // a session's last use is noted to the minute, which spares most writes

struct Session {
    AccountId account;
    std::string name;
    std::int64_t last_used;
};

std::int64_t seconds(const Call& call) {
    return call.now.time_since_epoch().count();
}

std::string_view session_token(std::string_view cookies) {
    // "a=1; vandrel_session=abc" splits into "a=1" and " vandrel_session=abc", so the leading
    // space must go before the name can match.
    for (std::string_view cookie : split(cookies, ";")) {
        while (cookie.starts_with(' ')) cookie.remove_prefix(1);
        if (cookie.starts_with(cookie_start)) return cookie.substr(cookie_start.size());
    }
    return "";
}

std::optional<Session> find_session(Connection& database, std::string_view hash, std::int64_t now) {
    // Expired rows stay in the table until some login deletes them, so the age has to be tested
    // here too.
    Rows rows = database.query("SELECT account, name, last_used FROM sessions JOIN accounts ON id = account "
                               "WHERE token_hash = ? AND last_used >= ?",
                               hash, now - lifetime);
    if (!rows.next()) return std::nullopt;
    return Session{rows.number(0), rows.text(1), rows.number(2)};
}

} // namespace

void begin_session(Call& call, AccountId account) {
    const std::string token = random_key();
    call.backend.database.write([&](Connection& database) {
        // Uses the same limit as find_session: a session exactly at the limit is kept and still
        // accepted.
        database.run("DELETE FROM sessions WHERE last_used < ?", seconds(call) - lifetime);
        database.run("INSERT INTO sessions VALUES (?, ?, ?)", token_hash(token), account, seconds(call));
    });
    // Set after the write, so a storage failure sends no cookie. Secure is left out on a plain
    // connection, where a browser would not keep such a cookie.
    call.set_cookie = fmt::format("{}{}; Path=/; HttpOnly; SameSite=Strict{}", cookie_start, token,
                                  call.request.secure ? "; Secure" : "");
}

AccountId require_account(const Call& call) {
    const std::string hash = token_hash(session_token(call.request.cookie));
    const std::int64_t now = seconds(call);
    const auto session =
        call.backend.database.read([&](Connection& database) { return find_session(database, hash, now); });
    if (!session) throw Refusal{401, "log in first"};
    // Case is ignored, as it is by the unique index on account names.
    if (lower_case(session->name) != lower_case(call.text("username"))) {
        throw Refusal{403, "the session is another account's"};
    }
    // A use 45 seconds after the noted one writes nothing; one after 60 seconds does, and waits
    // for the commit.
    if (now - session->last_used >= renewal_step) {
        call.backend.database.write([&](Connection& database) {
            database.run("UPDATE sessions SET last_used = ? WHERE token_hash = ?", now, hash);
        });
    }
    return session->account;
}

void require_author(const Call& call) {
    const std::string& key = call.backend.options.author_key;
    // Must come first: with an empty key, a bare "Bearer " would pass the comparison below.
    if (key.empty()) throw Refusal{403, "this server has no author's key"};
    if (call.request.authorization.empty()) throw Refusal{401, "the author's key is missing"};
    if (!same_secret(call.request.authorization, "Bearer " + key)) throw Refusal{403, "the author's key is wrong"};
}

} // namespace vandrel::server
