/*
 * Answers the two calls by which a player gets a session: logging in to an account and making one.
 * Both check the name and ask a throttle before they do any hashing, and both end in `welcome`,
 * which begins the session and fills the common reply. A bad name, a wrong password and a try that
 * is held back all get the same `stat=fail`; only the note for the log tells the last one apart.
 */
#include "records/text.hpp"
#include "server/day.hpp"
#include "server/scripts/scripts.hpp"
#include "server/scripts/sessions.hpp"

#include <algorithm>

namespace vandrel::server {
namespace {

constexpr std::size_t longest_email = 254;

struct Account {
    AccountId id = 0;
    std::optional<std::string> password_hash;
};

bool is_name(std::string_view name) {
    const auto allowed = [](const char& c) { return is_key({&c, 1}) || c == ' ' || c == '-' || c == '_'; };
    return !name.empty() && name.size() <= 20 && std::ranges::all_of(name, allowed);
}

bool is_password(std::string_view password) {
    // A byte of the form 10xxxxxx continues a UTF-8 character, so counting the others counts
    // characters: eight times "é" is sixteen bytes but a length of 8, which is just enough.
    const auto begins_character = [](unsigned char byte) { return (byte & 0xC0) != 0x80; };
    const auto length = std::ranges::count_if(password, begins_character);
    return length >= 8 && length <= 200;
}

Account find_account(Connection& database, std::string_view name) {
    Rows rows = database.query("SELECT id, password_hash FROM accounts WHERE name = ?", name);
    return rows.next() ? Account{rows.number(0), rows.text(1)} : Account{};
}

Form failure() {
    return {{"stat", "fail"}};
}

Form welcome(Call& call, AccountId account) {
    begin_session(call, account);
    Form reply{{"stat", "success"}};
    reply.set("houroftheyear", hour_of_the_year(call.now));
    reply.set("thisyear", year_of(call.now));
    return reply;
}

} // namespace

// Without `currentapp` it is the name check, which needs no progress.
Form log_in(Call& call) {
    // Binds the members of Backend by position, so these names must follow their order there, and
    // a member added to it must be added here.
    auto& [options, database, passwords, throttle, _] = call.backend;
    const std::string name = call.variables.text("usertest");
    if (!is_name(name)) return failure();
    if (!throttle.admit(name, call.request.peer, std::chrono::steady_clock::now())) {
        call.note = "held back: ten failed logins to this name from this address, a minute ago or less";
        return failure();
    }

    const Account account = database.read([&](Connection& reader) { return find_account(reader, name); });
    // A name without an account comes here too, with no hash and the id 0, so `matches` must
    // refuse an absent hash.
    if (!passwords.matches(call.variables.text("passtest"), account.password_hash)) return failure();
    throttle.succeeded(name, call.request.peer);

    Form reply = welcome(call, account.id);
    if (call.variables.has("currentapp")) {
        reply.set("unlockedlevel", database.read([&](Connection& reader) {
            return reader.text("SELECT record FROM progress WHERE account = ?", account.id).value_or("");
        }));
    }
    return reply;
}

Form create_user(Call& call) {
    const std::string name = call.variables.text("usertest");
    const std::string password = call.variables.text("passtest");
    // With no limit given, `typed` does not refuse a long address; the next line answers it with a
    // plain failure instead. Bad UTF-8 or a control character still ends in a 400.
    const std::string& email = call.typed("email", std::string::npos);
    if (!is_name(name) || !is_password(password) || email.size() > longest_email) return failure();
    // Twenty tries from one address, then a minute's wait; a call that comes from no address, as a scenario's, is
    // not held back.
    if (!call.request.peer.empty() &&
        !call.backend.creations.admit("", call.request.peer, std::chrono::steady_clock::now())) {
        // Accounts that were made count towards the twenty as well, since nothing here calls
        // `succeeded` on `creations`.
        call.note = "held back: twenty accounts tried from this address, a minute ago or less";
        return failure();
    }

    // Hashed before the write begins, so that the write does not last as long as the hash.
    const std::string hash = call.backend.passwords.hash(password);
    std::optional<AccountId> account;
    call.backend.database.write([&](Connection& database) {
        // A name that is taken inserts no row, so `account` stays empty and the call fails. The
        // insert itself decides this, which leaves no gap between a check and the write.
        if (database.run("INSERT OR IGNORE INTO accounts VALUES (NULL, ?, ?, ?)", name, hash, email) == 1) {
            account = find_account(database, name).id;
        }
    });
    return account ? welcome(call, *account) : failure();
}

} // namespace vandrel::server
