/*
 * Sends the account requests and turns replies into a yes or no for the caller. Those that need a
 * verdict go through ask, which adds the typed name and password and hands a successful reply to a
 * welcome function. The welcome writes into the game state before the verdict is called, so the
 * scene moves on with the state already filled.
 */
#include "game/accounts/login.hpp"

#include "game/accounts/progress.hpp"
#include "game/accounts/start_values.hpp"
#include "game/items/chests.hpp"
#include "game/shell/game.hpp"
#include "game/shell/remembered_login.hpp"
#include "records/scripts.hpp"

namespace vandrel {
namespace {

constexpr const char* currentapp = "ostra";

// Takes in a successful reply; false when it turns out to be of no use.
using Welcome = bool (*)(Game&, const Form& reply);

void ask(Game& game, std::string_view script, const Form& extras, Welcome welcome, AccountVerdict then) {
    Form form{{"usertest", game.state.account.usertest}, {"passtest", game.state.account.passtest}};
    for (const auto& [name, value] : extras.variables()) form.set(name, value);

    game.web.post(Owner::scene, script, form, [&game, welcome, then = std::move(then)](const Reply& reply) {
        // The order of the tests matters: the reply must exist before it is read, and welcome must
        // not touch the state unless the server reported success. A false from welcome counts as a
        // refusal too.
        then(reply && reply->text("stat") == "success" && welcome(game, *reply));
    });
}

void take_name_and_hour(GameState& state, const Form& reply) {
    // The name is the one that was typed, taken over only now that the server has accepted it.
    state.account.username = state.account.usertest;
    state.clock.houroftheyear = reply.whole("houroftheyear");
}

// Leaves savinggame alone, so proving the password does not by itself turn on saving; saveuserdata
// does nothing until savinggame is set to account.
bool nameloading(Game& game, const Form& reply) {
    take_name_and_hour(game.state, reply);
    game.state.play.enteringarea = EnteringArea::startinggame;
    return true;
}

bool creatingnewuser(Game& game, const Form& reply) {
    take_name_and_hour(game.state, reply);
    game.state.clock.thisyear = reply.whole("thisyear");
    game.state.account.savinggame = SavingGame::account;
    return true;
}

// An account that never saved begins at the beginning. A record that is missing or cut off fails the login, so that
// nothing is saved over what the server still has.
bool loggingin(Game& game, const Form& reply) {
    GameState& state = game.state;
    const std::string* record = reply.find("unlockedlevel");
    // This comes before the name and savinggame are set, so a refused record leaves both as they
    // were. An empty record is read as new_progress, which puts starting values over whatever was
    // played before.
    if (!record || !parseuserdata(state, record->empty() ? new_progress() : *record, game.random)) return false;

    take_name_and_hour(state, reply);
    state.clock.thisyear = reply.whole("thisyear");
    state.play.enteringarea = EnteringArea::startinggame;
    state.account.savinggame = SavingGame::account;
    treasurehours(state);
    saveshared(game);

    // This has to follow the assignments above, because start_account replaces startinggame with
    // startinggame2 to open the tutorial.
    if (state.play.canexit == CanExit::dead) state.play.canexit = CanExit::none;
    else if (record->empty()) start_account(state);
    return true;
}

} // namespace

void logintest(Game& game, AccountVerdict then) {
    ask(game, scripts::login, {{"currentapp", currentapp}}, loggingin, std::move(then));
}

void loadonlyname(Game& game, AccountVerdict then) {
    ask(game, scripts::login, {}, nameloading, std::move(then));
}

void createtest(Game& game, AccountVerdict then) {
    ask(game, scripts::create_user, {{"email", game.state.account.email}, {"currentapp", currentapp}}, creatingnewuser,
        std::move(then));
}

void createtowndata(Game& game) {
    game.web.post(Owner::game, scripts::reset_houses, {{"username", game.state.account.username}});
}

} // namespace vandrel
