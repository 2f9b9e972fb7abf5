#pragma once

#include "game/towns/store_screen.hpp"
#include "records/look_code.hpp"

namespace vandrel {

// One page of the store screen, which lives while its picture is on show. Its constructor sets the page up.
class StorePage {
public:
    explicit StorePage(StoreScreen& screen);
    StorePage(const StorePage&) = delete;
    StorePage& operator=(const StorePage&) = delete;
    virtual ~StorePage() = default;

    virtual void tick() {}
    // The page's buttons wait while this holds.
    virtual bool busy() const { return false; }

protected:
    // The keeper

    // Shows who sells here: as the server named and dressed them, or as given.
    void setupowner();
    void setupowner(std::string storename, std::string village, const LookCode& owner);
    void updatetokens();
    bool first_page() const { return !screen_.openedstore_; }
    void say(std::string line);
    void refuse(std::string line);

    // Buttons

    void on(const std::string& button, std::function<void()> action) { screen_.on(button, std::move(action)); }
    // A button that turns to another page.
    void link(const std::string& button, std::string_view page);
    void offer_exit(const std::string& button = "exitbutton");
    void offer_bag();
    void close() { screen_.close(); }

    // Goods. A first click selects and a second acts; `box` is the frame that marks the selection.

    // Selects a place, unless it was selected already.
    bool select(int place, const Node& spot, std::string_view box);
    void hide_box(std::string_view box);
    Node& spot(int place) const { return node[numbered("item", place, "spot")]; }
    void set_price(int place, std::string text) { node[numbered("item", place, "cost")].set_text(std::move(text)); }
    static std::string numbered(std::string_view stem, int number, std::string_view ending = {});

    // Money

    // Takes a price from the knight's gnit or tokens, if he has that much.
    static bool pay(int& purse, int price);
    void save_and_tell();

    Node& node;
    Game& game;
    GameState& state;
    StoreRecord& store;
    int selected = 0;

private:
    StoreScreen& screen_;
};

using StorePageMaker = std::unique_ptr<StorePage>(StoreScreen&);

} // namespace vandrel
