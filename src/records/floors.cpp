#include "records/floors.hpp"

namespace vandrel {
namespace {

constexpr bool within(int code, int first, int last) {
    return code >= first && code <= last;
}

} // namespace

bool is_floor(int code) {
    // Paths and the carpet; the floors of wood, stone and sand; terrace tiles; the jetty's planks and the tiled floors.
    return within(code, 250, 258) || within(code, 363, 366) || code == 377 || within(code, 385, 393);
}

bool hides_itself(int code) {
    // The run's start and finish, the delivery pad and the prize portal go when the day's order has no use for them.
    const bool pad = code == 259 || code == 260 || code == 263 || code == 299;
    // Invisible walls, the trap triggers, the cancel pads, the cart spots, the way to the map, the test
    // spot outside the ship, the trash spots and the traps' markers, the store mats, the villagers' spots and where a
    // spider drops.
    const bool marker = within(code, 87, 88) || within(code, 247, 249) || within(code, 316, 318) || code == 340 ||
                        code == 345 || code == 350 || within(code, 355, 357) || within(code, 494, 499) || code == 929;
    return pad || marker;
}

} // namespace vandrel
