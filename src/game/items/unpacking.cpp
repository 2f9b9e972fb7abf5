#include "game/items/unpacking.hpp"

#include "game/items/rows.hpp"

namespace vandrel {
namespace {

struct Package {
    int id;
    Slot contents;
    int spread = 0; // up to this much is added to the amount
};

// clang-format off
constexpr Package packages[] = {
    // Servings
    {60, {60, 10}}, {61, {61, 1}}, {165, {165, 5}}, {166, {166, 5}}, {167, {167, 2}}, {168, {168, 2}},
    // Arrows and blades. The "twenty" packs hold five for luck.
    {260, {50, 5}}, {261, {50, 10}}, {262, {50, 25}}, {266, {52, 50}},
    {263, {55, 5}}, {264, {55, 10}}, {265, {55, 25}},
    // Gear that is battered or fair
    {274, {24, 200}, 100},
    {275, {1, 200}, 100},  {276, {1, 600}, 100},
    {277, {2, 200}, 100},  {278, {2, 600}, 100},
    {279, {3, 100}, 100},  {280, {3, 400}, 100},
    {281, {8, 100}, 100},  {282, {8, 400}, 100},
    {283, {12, 200}, 100}, {284, {12, 600}, 100},
    {285, {13, 100}, 100}, {286, {13, 400}, 100},
    {287, {14, 100}, 100}, {288, {14, 400}, 100},
    {289, {502, 400}, 100},
    // Rare gear
    {290, {7, 1000}},  {291, {517, 1000}}, {292, {10, 100}},  {293, {11, 100}},
    {294, {15, 1000}}, {295, {18, 1000}},  {296, {20, 1000}}, {297, {21, 1000}},
};
// clang-format on

} // namespace

Slot unpack(Slot find, Random& random) {
    const Package* package = row_of(packages, find.id);
    if (!package) return find;
    Slot contents = package->contents;
    if (package->spread > 0) contents.amount += random.whole(package->spread);
    return contents;
}

} // namespace vandrel
