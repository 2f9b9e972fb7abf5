// The front end's three account flows: each is a form, a wait for the server and, if it refuses, another try.

#include "game/accounts/front_end.hpp"

#include "game/accounts/save.hpp"
#include "game/accounts/start_values.hpp"
#include "game/shell/game.hpp"

namespace vandrel {
namespace {

const std::string& typed(Game& game, std::string_view field) {
    return game["loginscreen"][field].text();
}

} // namespace

// The form is sent by its button or by Enter.
void FrontEnd::open_form(std::string_view page, std::string_view first_field, std::function<void()> send) {
    stop();
    game.stage.input().set_focus(&game["loginscreen"].show(page)[first_field]);
    game["loginbutton"].on_click(send);
    game["cancelbutton"].on_click([this] { cancel_login(); });
    game.stage.input().on_key([send](Key key, bool down) {
        // Only the press counts, so letting go of Enter does not send the form again.
        if (down && key == Key::enter) send();
    });
}

void FrontEnd::ask_login(std::string_view sending) {
    // The callbacks keep `sending` as a view, so its characters must outlive the form, as those of
    // a literal do.
    open_form("login", "usertext", [this, sending] {
        if (typed(game, "usertext").empty()) return;
        game.play(Sound::unlocked);
        // await hands a request nothing but the game and a callback, so name and password have to
        // be in the state before the next page is shown.
        game.state.account.usertest = typed(game, "usertext");
        game.state.account.passtest = typed(game, "passtext");
        show(sending);
    });
}

void FrontEnd::ask_new_name() {
    open_form("name", "usertext", [this] {
        const bool named = !typed(game, "usertext").empty();
        game.play(named ? Sound::unlocked : Sound::errorfx);
        // Unlike ask_login, which passes over an empty name in silence, this has sounded an error.
        // The form stays open in both.
        if (!named) return;
        game.state.account.usertest = typed(game, "usertext");
        game.state.account.email = typed(game, "emailtext");
        // The password form now takes over the button and Enter, while name and e-mail wait in the
        // account.
        ask_new_password();
    });
}

void FrontEnd::ask_new_password() {
    open_form("password", "password1", [this] {
        // Nothing is stored until both entries match; until then the form stays open for another
        // try.
        if (typed(game, "password1") != typed(game, "password2")) {
            game.play(Sound::errorfx);
            game["loginscreen.mismatch"].visible = true;
            return;
        }
        game.state.account.passtest = typed(game, "password1");
        show("createtest");
    });
}

void FrontEnd::await(void (*request)(Game&, AccountVerdict), std::string_view accepted, std::string_view refused) {
    // Drops the form's Enter handler, so that a key pressed during the wait does not send the form
    // twice.
    game.stage.input().on_key({});
    request(game, [this, accepted, refused](bool welcome) { show(welcome ? accepted : refused); });
}

void FrontEnd::offer_retry(std::string_view form) {
    game.play(Sound::errorfx);
    on_tap("tryagain", [this, form] { show(form); });
}

void FrontEnd::offer_erasing() {
    on_tap("cancelbutton", [this] { show("u2"); });
    on_tap("erasebutton", [this] {
        begin_account();
        createtowndata(game);
    });
}

void FrontEnd::begin_account() {
    // The account is started before it is saved, so that the save sees the new state.
    start_account(game.state);
    saveuserdata(game);
    play("closeintro");
}

} // namespace vandrel
