#include "game/shell/remembered_login.hpp"

#include "game/shell/game.hpp"
#include "records/form.hpp"

namespace vandrel {

namespace {

// The name of the local record, and of its password in the key ring.
constexpr std::string_view record_name = "ostra";

} // namespace

void loadshared(Game& game) {
    AccountSession& account = game.state.account;
    Storage& storage = game.ports.storage;
    account.sharemade = false;

    const std::optional<Form> record = Form::decode(storage.read(record_name).value_or(""));
    if (!record || record->whole("sharemade") != 1) return;

    // A name whose password is gone from the key ring could only lead to a failed login.
    const std::optional<std::string> password = storage.read_secret(record_name);
    if (!password) return;

    account.sharemade = true;
    account.saveduser = record->text("username");
    account.password = *password;
}

void saveshared(Game& game) {
    AccountSession& account = game.state.account;
    Storage& storage = game.ports.storage;

    account.sharemade = storage.write_secret(record_name, account.passtest);
    if (!account.sharemade) return logout(game); // or the player before would still be offered
    storage.write(record_name, Form{{"sharemade", "1"}, {"username", account.username}}.encode());
}

void logout(Game& game) {
    Storage& storage = game.ports.storage;
    storage.write(record_name, Form{{"sharemade", "0"}, {"username", ""}}.encode());
    storage.write_secret(record_name, "");
}

} // namespace vandrel
