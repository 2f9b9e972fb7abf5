#pragma once

#include "game/shell/game.hpp"

#include <map>

namespace vandrel {

class StorePage;
struct StoreKind;

// The window in which every store is dealt with. A store mat sets `storenumber` and plays it from its second picture;
// it holds the level still, fetches the store, and hands each of its pages to a `StorePage`.
class StoreScreen : public GameActor {
public:
    StoreScreen(Node& node, Game& game);
    ~StoreScreen() override;

    void tick() override;
    void entered(int picture) override;

private:
    friend class StorePage;

    void open();
    void ask_server();
    void wait();
    void storeadjust();
    void give_level_back();
    void turn_away();
    void show_knight(bool shown);

    void on(const std::string& button, std::function<void()> action);
    void click(const std::string& button);
    void close();

    const StoreKind* kind_ = nullptr; // none for a number that leads nowhere
    int request_ = 0;
    bool openedstore_ = false; // a page of this visit has been shown

    // What the buttons of the picture on show do. Buttons outlive pages, so they never hold a page themselves.
    std::map<std::string, std::function<void()>> actions_;
    std::unique_ptr<StorePage> page_;
    // It may still be running the click that turned it.
    std::unique_ptr<StorePage> turned_page_;
};

} // namespace vandrel
