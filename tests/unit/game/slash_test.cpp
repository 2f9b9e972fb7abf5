#include "engine/clip.hpp"
#include "play/script.hpp"
#include "shared_files.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <set>

namespace vandrel {
namespace {

// What is painted of a swing's arc is found by painting the arc alone, white on black, as the game draws it.
constexpr std::uint8_t seen = 20;
// Where the painted edge may stray from the boxes, for the smoothing of its rim.
constexpr double blur = 1.5;
// The square round the knight in which the arc is looked for, on the stage.
constexpr Rect around_knight{312, 200, 400, 400};

class Slash : public testing::Test {
protected:
    Game& game() { return table.game(); }

    void play(std::initializer_list<std::string_view> lines) {
        for (const std::string_view line : lines) play::play_line(table, line);
    }

    // The box of the arc's painted pixels on this tick, or an empty one when none is painted.
    Rect painted_arc() {
        std::set<std::string_view> images;
        for (const Drawing::Patch& patch : table.shared.library.find_drawing("knight_arc")->patches)
            images.insert(patch.image);
        DrawList arc{{.box = around_knight, .color = Color::rgb(0)}};
        for (const DrawCommand& command : game().draw()) {
            if (images.contains(command.image)) arc.push_back(command);
        }
        if (arc.size() == 1) return {};

        const int side = static_cast<int>(around_knight.width);
        const std::vector<std::uint32_t> pixels = table.painter.pixels(arc, around_knight, side, side);
        int left = side, top = side, right = -1, bottom = -1;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const std::uint32_t pixel = pixels[y * side + x];
                if (std::max({pixel >> 16 & 0xff, pixel >> 8 & 0xff, pixel & 0xff}) < seen) continue;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
        if (right < 0) return {};
        return {around_knight.x + left, around_knight.y + top, right + 1.0 - left, bottom + 1.0 - top};
    }

    std::string swing_on_show() {
        const Node* swing = table.find("player.knight.knight.swing");
        return swing ? fmt::format("{} {}", swing->clip_name(), swing->picture()) : "";
    }

    play::Table table{shared()};
};

bool inside(const Rect& inner, const Rect& outer) {
    const Rect room = outer.grown(blur);
    return inner.x >= room.x && inner.y >= room.y && inner.right() <= room.right() && inner.bottom() <= room.bottom();
}

bool alike(const Rect& one, const Rect& other) {
    return std::abs(one.x - other.x) <= 2 * blur && std::abs(one.y - other.y) <= 2 * blur &&
           std::abs(one.right() - other.right()) <= 2 * blur && std::abs(one.bottom() - other.bottom()) <= 2 * blur;
}

std::string text(const Rect& box) {
    return fmt::format("x {:.1f} to {:.1f}, y {:.1f} to {:.1f}", box.x, box.right(), box.y, box.bottom());
}

// For every facing and reach, and every picture of every swing that the chooser plays: all that is painted of the
// arc lies inside what the knight faces with on the tick on which the swing strikes, so whatever the arc is seen to
// cross is struck; ahead the two end together, so the cut goes no further than what is seen; the hit area that
// enemies answer to is the arc's own box; and once he can act again he faces with the walking box alone. Each longer
// weapon reaches clearly further.
TEST_F(Slash, TheSensorSpansTheArcThroughASwingAndTheArcIsTheHitArea) {
    const std::vector<std::pair<const char*, std::set<std::string>>> facings = {
        {"Right", {"Vandrel_Attack1_78", "Vandrel_Attack2_81", "Vandrel_Attack4_82"}},
        {"Left", {"Vandrel_Attack1_78", "Vandrel_Attack2_81", "Vandrel_Attack4_82"}},
        {"Up", {"Vandrel_AttackUp1_84"}},
        {"Down", {"Vandrel_AttackDown1_87"}},
    };
    play({"level proving 1 40x40", "tile 340 1,1", "start guest", "enter proving 1", "place 20,20", "tick 1"});
    std::map<std::string, double> last_reach;
    for (const int weapon : {2, 18, 20}) {
        for (const auto& [key, swings] : facings) {
            SCOPED_TRACE(fmt::format("weapon {} facing {}", weapon, key));
            play({fmt::format("set equip1 {} equip1am 1000", weapon), fmt::format("key press {}", key), "tick 2"});
            const Rect walking = table.node("facingsensor").bounds();
            EXPECT_EQ(walking.width, 32);
            EXPECT_EQ(walking.height, 40);

            std::set<std::string> pictures_seen;
            int struck = 0;
            Rect widest, cut;
            // One swing a press, each chosen at random from the facing's swings.
            for (int swing = 0; swing < 30; ++swing) {
                play({"key press Space"});
                std::vector<std::pair<std::string, Rect>> arcs;
                Rect sensor;
                for (int tick = 0; tick < 14; ++tick) {
                    play({"tick 1"});
                    const Rect arc = painted_arc();
                    const Node& area = table.node("attackpatterns");
                    if (area.picture() != 1) {
                        ++struck;
                        sensor = table.node("facingsensor").bounds();
                        cut = cut.united(sensor);
                        EXPECT_TRUE(alike(arc, area.bounds())) << swing_on_show() << ": the arc covers " << text(arc)
                                                               << ", the hit area " << text(area.bounds());
                    }
                    if (arc.empty()) continue;
                    arcs.emplace_back(swing_on_show(), arc);
                    pictures_seen.insert(swing_on_show());
                    widest = widest.united(arc);
                }
                for (const auto& [on_show, arc] : arcs) {
                    EXPECT_TRUE(inside(arc, sensor))
                        << on_show << ": the arc covers " << text(arc) << ", the sensor as it struck " << text(sensor);
                }
                const Rect after = table.node("facingsensor").bounds();
                EXPECT_TRUE(after.x == walking.x && after.y == walking.y && after.width == walking.width &&
                            after.height == walking.height)
                    << "after the swing the sensor covers " << text(after);
            }

            EXPECT_GT(struck, 0) << "the hit area was never seen with the arc";
            // Every swing of the facing, from its striking picture to the last that shows the arc.
            for (const std::string& swing : swings) {
                int shown = 0;
                for (int picture = 1; picture <= 11; ++picture)
                    shown += pictures_seen.contains(fmt::format("{} {}", swing, picture));
                EXPECT_GE(shown, 4) << swing;
            }
            const std::string_view way = key;
            const auto beyond = [way](const Rect& box) {
                return way == "Right" ? box.right() : way == "Left" ? -box.x : way == "Up" ? -box.y : box.bottom();
            };
            EXPECT_NEAR(beyond(cut), beyond(widest), 2 * blur) << "the cut ends elsewhere than the painted arc";
            const double reach = beyond(widest) - beyond(Rect{512, 400, 0, 0});
            if (last_reach.contains(key)) {
                EXPECT_GT(reach, last_reach[key] + 10) << "a longer weapon reaches no further";
            }
            last_reach[key] = reach;
        }
    }
}

} // namespace
} // namespace vandrel
