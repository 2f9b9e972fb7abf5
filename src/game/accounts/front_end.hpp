#pragma once

#include "game/accounts/login.hpp"
#include "game/shell/scene.hpp"

namespace vandrel {

// The scene "BULK CODE": a fresh start, then the title, its menus and the account forms.
class FrontEnd : public Scene {
public:
    explicit FrontEnd(Game& game);

private:
    std::vector<Cue> cues(Game& game);

    // Binds a button that answers with the menus' chime.
    void on_tap(std::string_view button, std::function<void()> action);

    void begin_title();
    void offer_remembered_login();
    void await_start();
    void main_menu();
    void new_game_menu();
    void start_choice();
    // Back to the title, as from a fresh start.
    void cancel_login();
    void leave();

    // The forms, in account_forms.cpp
    void open_form(std::string_view page, std::string_view first_field, std::function<void()> send);
    void ask_login(std::string_view sending);
    void ask_new_name();
    void ask_new_password();
    void await(void (*request)(Game&, AccountVerdict), std::string_view accepted, std::string_view refused);
    void offer_retry(std::string_view form);
    void offer_erasing();
    void begin_account();
};

} // namespace vandrel
