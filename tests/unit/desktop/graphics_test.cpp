/*
 * Runs draws_faster_in_software over a table of desktops and names the desktop whenever the answer
 * is not the expected one.
 */
#include "platform/desktop/graphics.hpp"

#include <gtest/gtest.h>

namespace vandrel {
namespace {

TEST(Graphics, SoftwareOnlyWhereOpenGlWouldRasteriseItself) {
    struct Case {
        const char* desktop;
        GraphicsFacts facts;
        bool software;
    };
    // Facts left out keep their defaults. With a card offered, `accelerated = false` calls for
    // software but leaving it out does not, so "unknown" must stay distinct from "no".
    const Case cases[]{
        {"a virtual X display", {.video_driver = "x11"}, true},
        {"a virtual X display, the renderer named", {.renderer_named = true, .video_driver = "x11"}, false},
        {"X on a graphics card", {.video_driver = "x11", .card_offered = true, .accelerated = true}, false},
        {"X with a software rasteriser", {.video_driver = "x11", .card_offered = true, .accelerated = false}, true},
        {"X with a driver that does not say", {.video_driver = "x11", .card_offered = true}, false},
        {"Wayland without a render device", {.video_driver = "wayland"}, true},
        {"Wayland with one", {.video_driver = "wayland", .card_offered = true}, false},
        {"the console", {.video_driver = "kmsdrm"}, false},
    };
    for (const Case& each : cases) EXPECT_EQ(draws_faster_in_software(each.facts), each.software) << each.desktop;
}

} // namespace
} // namespace vandrel
