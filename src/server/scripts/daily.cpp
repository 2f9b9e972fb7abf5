/*
 * Answers two calls that read neither the form nor the database: the game's version and the data
 * of the day. `daily_data` works out one `Day` from the world's calendar and the time of the call,
 * and the helpers each add their own group of variables to the same reply.
 */
#include "server/day.hpp"
#include "server/scripts/scripts.hpp"

#include <fmt/format.h>

namespace vandrel::server {
namespace {

constexpr int game_version = 10;
// Levels of "enemyzone1" below this code are counted as zones, those from it on as mazes.
constexpr int first_maze = 91;

// How many levels of an area follow each other from `first` on, and at least 1. The game draws among them.
int run_of_levels(const World& world, std::string_view area, int first, int last) {
    // Starts behind `first` without looking whether that one exists, hence the least result of 1.
    // With levels 1, 2, 3 and 5 and `first` 1, `code` stops at 4 and the result is 3: what lies
    // behind a gap is not counted.
    int code = first + 1;
    while (code <= last && world.level(area, code)) ++code;
    return code - first;
}

Spot todays_spot(const Day& day, const std::vector<Spot>& turns) {
    // `turn` is not asked to choose from an empty list; a default Spot stands in, so that the
    // reply still names the variables of that number.
    return turns.empty() ? Spot() : day.turn(turns);
}

void add_order(Form& reply, const Day& day) {
    reply.set("chalcode", day.order.code);
    reply.set("chalsubcode", day.number);
    reply.set("chaltext", day.order.text);
    reply.set("chaltype", day.order.kind);
    reply.set("chalvar1", day.order.first);
    reply.set("chalvar2", day.order.second);
    reply.set("chalbonus", day.prize_place);
}

void add_beacons(Form& reply, const Day& day, const World& world) {
    // The beacons are numbered from 1, so the last index is `size()` itself.
    for (int number = 1; number <= world.beacons.size(); ++number) {
        const Spot spot = todays_spot(day, world.beacons[number]);
        reply.set(fmt::format("m{}title", number), spot.title);
        reply.set(fmt::format("m{}name", number), spot.place.area);
        reply.set(fmt::format("m{}code", number), spot.place.code);
        reply.set(fmt::format("m{}tokens", number), spot.badges);
    }
}

void add_pictured_spots(Form& reply, const Day& day, std::string_view family, const auto& spots) {
    for (int number = 1; number <= spots.size(); ++number) {
        const Spot spot = todays_spot(day, spots[number]);
        const std::string name = fmt::format("{}{}", family, number);
        // For the family "mystery" and the number 2, the picture goes in `mystery2`, the title in
        // `mystery2n`, the area in `mystery2a` and the code in `mystery2z`.
        reply.set(name, spot.picture);
        reply.set(name + 'n', spot.title);
        reply.set(name + 'a', spot.place.area);
        reply.set(name + 'z', spot.place.code);
    }
}

} // namespace

Form version(Call&) {
    return {{"gameversion", std::to_string(game_version)}, {"online", "1"}};
}

// The day is the same for everybody, so what the game sends along goes unread.
Form daily_data(Call& call) {
    const World& world = call.world();
    const Day day = day_of(world.calendar, call.now);

    Form reply{{"maploaded", "1"}, {"weather", std::string(day.weather)}};
    reply.set("kinghour", hour_of_the_day(call.now));
    reply.set("maxenemyzones", run_of_levels(world, "enemyzone1", 1, first_maze - 1));
    reply.set("maxmazes", run_of_levels(world, "enemyzone1", first_maze, Zones::size()));
    reply.set("totalalienrooms", run_of_levels(world, "alienship", 1, 54)); // 55 is the ship's way in
    add_order(reply, day);
    add_beacons(reply, day, world);
    add_pictured_spots(reply, day, "mystery", world.mysteries);
    add_pictured_spots(reply, day, "mapsuper", world.supers);
    return reply;
}

} // namespace vandrel::server
