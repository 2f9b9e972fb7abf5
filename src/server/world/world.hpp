#pragma once

#include "records/area_string.hpp"
#include "records/level_string.hpp"
#include "server/world/problem.hpp"

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>

// The game's content, as docs/world.md describes it.
namespace vandrel::server {

// An item that the world's files name, and where.
struct Mention {
    int item = 0;
    Where where;
};

using Mentions = std::vector<Mention>;

// A store number that a level lists for one of its mats, 1 to 5.
struct MatStore {
    int mat = 0;
    int number = 0;
    Where where;
};

// A level that something leads to.
struct Place {
    std::string area;
    int code = 0;
    Where where;
};

struct Level {
    static constexpr int town_type = 2000;
    static constexpr int yard_type = 9000;
    static constexpr int tutorial_type = 9999;
    static constexpr int villager_count = 10;
    static constexpr int line_count = 30;

    Where where;
    Where first_row; // of its map; row N stands N lines further down
    LevelString record;
    int minimap = 0;
    std::optional<Place> extra1, extra2;
    std::vector<MatStore> stores;
    std::vector<std::string> villagers, lines;
    Mentions items; // what its chests hold

    bool has_tile(int code) const;
};

// One table of finds. Its first slot is the commonest.
struct Drops {
    Where where;
    std::vector<int> slots;
    int percent = 0;
};

struct Catch {
    int item = 0;
    int percent = 0;
};

struct Loot {
    std::map<int, Drops> tables; // by the number in "drop3x01"
    std::vector<Catch> fish;
    Where fish_where;
    Mentions items;
};

struct Area {
    std::map<int, Level> levels;
    Loot loot;

    // The minimap: a picture for each level that there is.
    AreaString record() const;
};

struct Stack {
    int item = 0;
    int amount = 0;
};

// One of a store's eight places. Libraries, flights and services give its fields meanings of their own.
struct Ware {
    std::string item = "0";
    int amount = 0;
    int price = 0;
    std::string text;
    Where where;
};

struct Offer {
    int item = 0;
    int price = 0;
    Where where;
};

struct Recipe {
    Stack made;
    std::string text;
    std::vector<Stack> ingredients;
};

struct Store {
    Where where;
    std::string area;                         // whose folder holds it; none for the world's own files
    std::map<std::string, std::string> texts; // by reply key
    std::vector<Ware> wares;
    std::vector<Offer> offers;
    std::vector<Recipe> recipes;
    std::optional<Place> quest;
    Mentions items; // of its wares, offers and recipes
};

// A place on the world map. A beacon asks for badges; a mystery or super spot shows a picture.
struct Spot {
    std::string title;
    Place place;
    int badges = 0;
    std::string picture = "1";
};

struct Order {
    Where where;
    int code = 0;
    std::string kind;
    std::string text;
    int first = 0;  // the item to deliver, or the boss's level
    int second = 0; // how many, or the boss's spot on the map
    std::vector<int> prize_places;
    Mentions items;
    Where code_where;

    bool is_boss_battle() const { return kind == "bigblobs" || kind == "bigblobs2" || kind == "superskull"; }
};

struct Calendar {
    std::chrono::sys_days first_day;
    int rain_percent = 0;
    int fog_percent = 0;
    std::vector<Order> orders;
};

struct World {
    static constexpr int plot_count = 4;
    static constexpr int course_count = 7;
    static constexpr int prize_place_count = 30;

    // Each spot has one or more contents, which take turns day by day.
    template <int N>
    using Spots = OneBased<std::vector<Spot>, N>;

    std::map<std::string, Area, std::less<>> areas;
    Loot loot; // of any area without its own
    std::map<int, Store> stores;
    OneBased<Level, plot_count> starter_yards;
    Spots<49> beacons;
    Spots<15> mysteries;
    Spots<10> supers;
    Calendar calendar;
    std::map<std::string, int, std::less<>> courses; // an area's or a course's key, and the number of its score list

    const Area* area(std::string_view name) const;
    const Level* level(std::string_view area, int code) const;
    const Store* store(int number) const;
};

// Reads as much of a world as is sound, and notes the rest in `problems`.
World read_world(const std::filesystem::path& folder, Problems& problems);

} // namespace vandrel::server
