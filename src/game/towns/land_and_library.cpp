/*
 * Runs the land office and the library, which share a two-click pattern: the first click on a card
 * or book selects it and speaks about it, and a second click on the same one acts. For land that
 * means paying Gnit and setting a flag in state.stats.house, which also decides how the card is
 * drawn. For a book it means opening the reading window, with no payment.
 */
#include "game/level/requests.hpp"
#include "game/towns/pages.hpp"
#include "game/towns/store_spots.hpp"

namespace vandrel {
namespace {

// The pitch spells out the price too, so a new price has to go into both: the first plot has 750
// in its field and 750 in its sentence.
struct Plot {
    const char* town;
    int price;
    const char* pitch;
};

// The place in this list is the plot's number, used for the house flags and the card names as
// well. Reordering the rows would give an owner a different plot.
constexpr OneBased<Plot, 4> plots{{{
    {"Grumpy Town", 750,
     "That's a plot of land in spot G6 in Grumpy Town. Small, but very close to Kingdomtown. 750 Gnit."},
    {"Pelloway Shores", 1500,
     "That's some land in spot G6 at Pelloway Shores. If you put a pond on your land, fish will come. Don't ask me "
     "how! 1500 Gnit."},
    {"Cliffton", 2500,
     "That's a large plot of land in spot C6 in Cliffton. Far away from the castle, but maybe you'd like that. Can "
     "fish too! 2500 Gnit."},
    {"Rockview", 2000,
     "That's a plot of land in spot D6 in Rockview. Large plot up near the mountains. Remote. Private. Great place to "
     "retire. 2000 Gnit."},
}}};

class LandPage : public StorePage {
public:
    explicit LandPage(StoreScreen& screen) : StorePage(screen) {
        setupowner("THE LANDMASTER", "KINGDOMTOWN", {"Kevin Landmaster", 7, 42, 11, 17, 3});
        say("Greetings! I am The Landmaster! I sell plots of land throughout Kingdomland. I currently have the "
            "following properties for sale!");
        offer_exit();
        explain("infobutton", "Buying land will let you build your own home. You can store lots of goodies in your "
                              "house, and decorate your yard!");
        const std::string& address = game.settings.web_site;
        explain("tipsbutton", "For tips on how to set up your house and create your own yard, visit " +
                                  (address.empty() ? "our web site" : address) + ".");

        hide_box("buybox");
        for (int number = 1; number <= plots.size(); ++number) {
            Node& card = plot(number).show(number);
            card["town"].set_text(plots[number].town);
            card["price"].set_text(price_tag(plots[number].price));
            // The number is captured by value, because the loop variable is gone by the time of a
            // click.
            on(card.name(), [this, number] { buyplot(number); });
        }
        subplots();
    }

private:
    Node& plot(int number) const { return node[numbered("plot", number)]; }

    // The handler keeps its own copy of the line, since the string built by the caller does not
    // last until a click.
    void explain(const std::string& button, std::string line) {
        on(button, [this, line = std::move(line)] {
            game.play(Sound::click);
            say(line);
        });
    }

    // Dims the plots that he owns.
    void subplots() {
        // Only ever dims. That is enough because this page sets house flags and does not clear
        // them.
        for (int number = 1; number <= plots.size(); ++number)
            if (state.stats.house[number]) plot(number).alpha = 0.25;
    }

    void buyplot(int number) {
        // Ownership is looked at first, so a plot he owns is never selected and goes straight to
        // the refusal below. Otherwise select is true on the first click, which gives the pitch,
        // and false on the second, which goes on to payment.
        const bool owned = state.stats.house[number];
        if (!owned && select(number, plot(number), "buybox")) return say(plots[number].pitch);
        hide_box("buybox");
        if (owned) return refuse("Hey! You already own that. Why would you want to buy it again?");
        if (!pay(state.stats.gnit, plots[number].price))
            return refuse("Sorry, you are going to need more Gnit. Don't worry, I can hold this for you for now.");

        createhousedata(game);
        game.play(Sound::register_);
        game.play(Sound::itemfanfare);
        // Has to be set before subplots, which reads the flag to dim the card just bought.
        state.stats.house[number] = true;
        subplots();
        say(std::string("Congratulations! That plot of land is now yours. Visit ") + plots[number].town +
            " and get started on building your new dream home!");
        save_and_tell();
    }
};

// Each ware is a book's code. Reading is free.
class LibraryPage : public StorePage {
public:
    explicit LibraryPage(StoreScreen& screen) : StorePage(screen) {
        setupowner();
        say(store.storegreet);
        offer_exit();

        hide_box("buybox");
        for (int place = 1; place <= store.storeitem.size(); ++place) {
            const Ware& book = store.storeitem[place];
            if (!stocked(book.item)) continue;
            // The same code serves twice: as a number for the picture here and as text for the
            // book's label in openbook.
            fill_spot(spot(place), book.item.whole());
            on(spot(place).name(), [this, place, &book] {
                select(place, spot(place), "buybox") ? say(book.text) : openbook(book.item.text());
            });
        }
    }

private:
    // A code of 12 needs a label "book12" in the window. Without it the window stays as it is and
    // booktoread keeps its old value.
    void openbook(const std::string& code) {
        Node& window = game["communitymenu"];
        if (!window.has_label("book" + code)) return void(game.play(Sound::errorfx));
        // Stored before the window starts to play, so the choice is in place when it opens.
        store.booktoread = code;
        game.play(Sound::openwindow);
        window.y = stage_height / 2;
        window.play(2);
    }
};

} // namespace

std::unique_ptr<StorePage> land_page(StoreScreen& screen) {
    return std::make_unique<LandPage>(screen);
}

std::unique_ptr<StorePage> library_page(StoreScreen& screen) {
    return std::make_unique<LibraryPage>(screen);
}

} // namespace vandrel
