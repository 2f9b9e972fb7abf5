#pragma once

#include "game/shell/state/loose.hpp"
#include "records/one_based.hpp"

#include <string>

namespace vandrel {

// How far a store's or a town's data has come.
enum class Loaded { none, arrived, ready };
constexpr const char* words(Loaded) {
    return "0 1 2";
}

struct TownRecord {
    Loaded townloaded = Loaded::none;
    OneBased<std::string, 10> c;     // each villager's look code, or "empty"
    OneBased<std::string, 30> tip;   // their lines
    OneBased<bool, 20> civilianspot; // the spot is taken
    int civilianzonenumber = 0;      // the spots built in the level

    std::string talkertext; // what a prize wheel's keeper says during a round
};

// Amounts and prices are shown as they came, and rounded where they are counted.
struct Ware {
    Loose item;   // an item id; at the special stores a fee, a book's code or a destination's name
    Loose amount; // `storeitem1am`
    Loose cost;
    std::string text;
};

// An item that the store buys back.
struct Offer {
    int id = 0;
    Loose price;
};

struct Ingredient {
    int id = 0;
    Loose amount;
};

struct Recipe {
    int id = 0;
    Loose amount;
    std::string text;
    OneBased<Ingredient, 4> ing;
};

// The store field that outlasts a return to the title.
struct KeptStore {
    std::string booktoread; // the code of the book to open; empty for none
};

// The store that is open.
struct StoreRecord : KeptStore {
    int storenumber = 0;
    Loaded storeloaded = Loaded::none;

    std::string storeowner; // the look code that the next seven fields come from
    std::string ownername;
    int storehead = 0;
    int storehair = 0;
    int storeshirt = 0;
    int storesleeves = 0;
    int storehands = 0;
    int storeshoes = 0;

    std::string storename;
    std::string storevillage;
    std::string storegreet;
    std::string storenocash;
    std::string storenoroom;
    std::string storesuccess;
    std::string storesell;
    std::string storesellnow;
    std::string storemakenow;
    std::string storemakecant;
    std::string storemakeroom;
    std::string storemakesuccess;

    OneBased<Ware, 8> storeitem;
    OneBased<Offer, 8> sellitem;
    OneBased<Recipe, 4> storemake;
};

} // namespace vandrel
