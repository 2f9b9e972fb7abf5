#include "game/river/flotsam.hpp"

namespace vandrel {
namespace {

// A draw takes the first row that it is below; a table ends at 1. A row may hand over to a second table and a second
// draw.
struct Row {
    double below;
    Flotsam flotsam;
    const Row* then = nullptr;
};

constexpr Row foods[] = {{0.2, {100, 2}}, {0.4, {101, 2}}, {0.6, {120, 2}},  {0.7, {110, 2}},
                         {0.8, {111, 2}}, {0.9, {123, 2}}, {0.95, {158, 2}}, {1, {156, 2}}};

constexpr Row gems[] = {{0.4, {402, 2}}, {0.6, {417, 2}}, {0.7, {403, 3}},
                        {0.8, {407, 3}}, {0.9, {415, 3}}, {1, {406, 3}}};

constexpr Row kinds[] = {{0.4, {356, 0}}, {0.5, {357, 0}},  {0.55, {358, 0}}, {0.65, {59, 2}}, {0.85, {}, foods},
                         {0.9, {149, 2}}, {0.95, {}, gems}, {0.98, {150, 4}}, {1, {408, 4}}};

Flotsam roll(Random& random, const Row* row) {
    const double draw = random.draw();
    while (draw >= row->below) ++row;
    return row->then ? roll(random, row->then) : row->flotsam;
}

} // namespace

Flotsam roll_flotsam(Random& random) {
    return roll(random, kinds);
}

} // namespace vandrel
