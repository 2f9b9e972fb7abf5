/*
 * Loads, saves and resets the yards of an account, one row for each account and plot. Deleting
 * rows is enough for a reset, because load_yard falls back to the world's starter yard when it
 * finds none.
 */
#include "server/scripts/scripts.hpp"
#include "server/scripts/sessions.hpp"
#include "server/world/world.hpp"

// A plot has its starter yard until its owner saves another.
namespace vandrel::server {

Form load_yard(Call& call) {
    const int plot = call.number("housespot", 1, World::plot_count);
    // A call without a username needs no session and gets the starter yard.
    const bool is_guest = call.variables.text("username").empty();
    if (!is_guest) {
        const AccountId account = require_account(call);
        const auto saved = call.backend.database.read([&](Connection& database) {
            return database.text("SELECT record FROM yards WHERE account = ? AND plot = ?", account, plot);
        });
        if (saved) return {{"levelstring", *saved}};
    }
    // The range check on the plot above also guards this index.
    return {{"levelstring", write_level(call.world().starter_yards[plot].record)}};
}

Form save_yard(Call& call) {
    const AccountId account = require_account(call);
    const int plot = call.number("housespot", 1, World::plot_count);
    const std::string& record = call.record("string", level_string_fault);
    // Account and plot are the table's key, so saving again replaces the earlier yard.
    call.backend.database.write(
        [&](Connection& database) { database.run("REPLACE INTO yards VALUES (?, ?, ?)", account, plot, record); });
    return stored_reply();
}

// The purchase itself is part of the progress, so there is nothing to store.
Form buy_house(Call& call) {
    // Called for its refusals alone; the account it returns is not needed.
    require_account(call);
    return stored_reply();
}

Form reset_houses(Call& call) {
    const AccountId account = require_account(call);
    call.backend.database.write(
        [&](Connection& database) { database.run("DELETE FROM yards WHERE account = ?", account); });
    return stored_reply();
}

} // namespace vandrel::server
