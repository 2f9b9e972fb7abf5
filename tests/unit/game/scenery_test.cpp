#include "game/level/tile_table.hpp"
#include "game/shell/game.hpp"
#include "play/script.hpp"
#include "server/world/world.hpp"
#include "shared_files.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>

namespace vandrel::play {
namespace {

constexpr double square = 1024;

double into_square(double at) {
    return std::fmod(std::fmod(at, square) + square, square);
}

// What a band of scenery paints, in the world's coordinates.
Rect painted(Node& band) {
    const Rect crop = band.crop.value_or(Rect{});
    return {band.x + crop.x, band.y + crop.y, crop.width, crop.height};
}

// Beyond every shipped level the level's ground goes on under the scenery, so that the two are one where they meet;
// each band of scenery meets the level on an edge of its squares, which no piece crosses (tools/art/scenery checks
// the squares), so that nothing is cut by the level's edge; and the two parts of the bands above and below join on a
// line that no piece crosses in either. A town shows the scenery composed for it alone.
TEST(Scenery, MeetsEveryShippedLevelOnTheEdgesOfItsSquares) {
    Table table(shared());
    play_line(table, "start guest");
    const double from = table.game().stage.library().number("scenery_from");
    const std::set<double> clear{0, 64, 192, 448, 704};
    int levels = 0, towns = 0;
    for (const auto& [name, area] : shared().world->areas) {
        for (const auto& [code, level] : area.levels) {
            play_line(table, "enter " + name + " " + std::to_string(code));
            Game& game = table.game();
            const std::string where = name + " " + std::to_string(code);
            const double across = 1.0 * game.state.level.levelwidth * cell_size;
            const double down = 1.0 * game.state.level.levelheight * cell_size;
            Node& scenery = game["ground.scenery"];
            const auto edge_of_squares = [&](std::string_view side, double at, bool upright) {
                Node& band = scenery[side];
                return into_square(at - from - (upright ? band.x : band.y)) == 0;
            };

            const Rect sheet = painted(game["ground.groundcolor"]);
            const Rect top = painted(scenery["top"]), topend = painted(scenery["topend"]);
            const Rect bottom = painted(scenery["bottom"]), bottomend = painted(scenery["bottomend"]);
            const Rect left = painted(scenery["left"]), right = painted(scenery["right"]);
            EXPECT_LE(sheet.x, left.x) << where;
            EXPECT_LE(sheet.y, top.y) << where;
            EXPECT_GE(sheet.right(), right.right()) << where;
            EXPECT_GE(sheet.y + sheet.height, bottom.y + bottom.height) << where;

            // Each band reaches the level's edge, and the squares' edge lies on it; open water, which the shore meets
            // and which has nothing to cut, lies unmoved in every band, so that its waves run on from one to the next.
            EXPECT_EQ(top.y + top.height, 0) << where;
            EXPECT_EQ(bottom.y, down) << where;
            EXPECT_EQ(left.right(), 0) << where;
            EXPECT_EQ(right.x, across) << where;
            EXPECT_EQ(top.x, 0) << where;
            EXPECT_EQ(topend.right(), across) << where;
            EXPECT_EQ(top.right(), topend.x) << where;
            EXPECT_EQ(bottom.right(), bottomend.x) << where;
            ++levels;
            // A town shows the scenery composed for it alone (scenery_towns.clips), not the look of its area.
            const std::string own = name + "_" + std::to_string(code);
            if (Node& look = scenery["top"]; look.has_label(own)) {
                const int shown = look.picture();
                EXPECT_EQ(look.show(own).picture(), shown) << where;
                ++towns;
            }
            if (game["ground.scenery.shore"].picture() != 1) {
                for (const char* side : {"top", "topend", "bottom", "bottomend", "left", "right"})
                    EXPECT_TRUE(scenery[side].x == 0 && scenery[side].y == 0) << where << " " << side;
                continue;
            }
            for (const char* side : {"top", "topend"}) EXPECT_TRUE(edge_of_squares(side, 0, false)) << where << side;
            for (const char* side : {"bottom", "bottomend"})
                EXPECT_TRUE(edge_of_squares(side, down, false)) << where << side;
            EXPECT_TRUE(edge_of_squares("left", 0, true)) << where;
            EXPECT_TRUE(edge_of_squares("right", across, true)) << where;

            // The parts above and below meet the side bands on their squares' edges, and each other on a clear line.
            EXPECT_TRUE(edge_of_squares("top", 0, true) && edge_of_squares("bottom", 0, true)) << where;
            EXPECT_TRUE(edge_of_squares("topend", across, true) && edge_of_squares("bottomend", across, true)) << where;
            for (const char* side : {"top", "topend", "bottom", "bottomend"})
                EXPECT_TRUE(clear.contains(into_square(topend.x - from - scenery[side].x))) << where << " " << side;
        }
    }
    EXPECT_GT(levels, 150);
    EXPECT_GT(towns, 0);
}

// Open water meets a level across its own shore, whose banks lie on the level's edges; other scenery has none. A level
// of sand runs on into a beach: along each side two parts, each from a corner, where the land lies as it does at the
// corners, which join on a line where it lies so in both and reach a little over each other and the level's edge.
TEST(Scenery, RingsALevelWithAShoreOnlyWhereOpenWaterLiesBeyondIt) {
    Table table(shared());
    // Open water lies beyond the shores' levels of another ground than sand.
    for (const char* line : {"level pellowayshores 99 20x12", "tile 340 1,1", "start guest"}) play_line(table, line);
    const std::set<double> clear{0, 64, 192, 448, 704};
    for (const auto& [level, picture] : {std::pair{"pellowayshores 46", 3},
                                         {"tenteeshores 55", 3},
                                         {"pellowayshores 99", 2},
                                         {"lakepalace 55", 1},
                                         {"cliffton 45", 1},
                                         {"kingdomtown 35", 1}}) {
        play_line(table, std::string("enter ") + level);
        Game& game = table.game();
        Node& shore = game["ground.scenery.shore"];
        EXPECT_EQ(shore.picture(), picture) << level;
        const double across = 1.0 * game.state.level.levelwidth * cell_size;
        const double down = 1.0 * game.state.level.levelheight * cell_size;
        if (picture == 2) {
            EXPECT_EQ(shore["top"].y, -cell_size) << level;
            EXPECT_EQ(shore["top"].crop->width, across) << level;
            EXPECT_EQ(shore["right"].x, across) << level;
            EXPECT_EQ(shore["bottomright"].y, down) << level;
        }
        if (picture != 3) continue;
        const double deep = 192;
        for (const auto& [first, last, length, upright] : {std::tuple{"top", "topend", across, false},
                                                           {"bottom", "bottomend", across, false},
                                                           {"left", "leftend", down, true},
                                                           {"right", "rightend", down, true}}) {
            const std::string where = std::string(level) + " " + first;
            Node& from = shore[first];
            Node& to = shore[last];
            const auto along = [upright](Node& part) {
                const Rect crop = *part.crop;
                return upright ? std::pair{part.y + crop.y, part.y + crop.bottom()}
                               : std::pair{part.x + crop.x, part.x + crop.right()};
            };
            const auto [first_from, first_to] = along(from);
            const auto [last_from, last_to] = along(to);
            EXPECT_LT(first_from, 0) << where;
            EXPECT_GT(last_to, length) << where;
            EXPECT_GT(first_to, last_from) << where;
            const double join = (first_to + last_from) / 2;
            EXPECT_TRUE(clear.contains(into_square(join - (upright ? from.y : from.x)))) << where;
            EXPECT_TRUE(clear.contains(into_square(join - (upright ? to.y : to.x)))) << where;
            EXPECT_EQ(upright ? to.y : to.x, length) << where;
            // Across the strip: from the water to a little over the level's edge.
            const Rect crop = *from.crop;
            const double edge = std::string_view(first) == "top" || std::string_view(first) == "left" ? 0
                                : upright                                                             ? across
                                                                                                      : down;
            const double near = upright ? from.x + crop.x : from.y + crop.y;
            const double far = upright ? from.x + crop.right() : from.y + crop.bottom();
            EXPECT_EQ(far - near, deep + 4) << where;
            EXPECT_TRUE(near < edge && edge < far) << where;
        }
        EXPECT_EQ(shore["topleft"].x, -deep) << level;
        EXPECT_EQ(shore["bottomright"].y, down) << level;
    }
}

} // namespace
} // namespace vandrel::play
