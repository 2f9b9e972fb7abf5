/*
 * Checks how SDL's mouse and touch events become points on the stage, and how many ticks the
 * metronome owes as time passes.
 */
#include "engine/metronome.hpp"
#include "engine/pixels.hpp"
#include "platform/desktop/events.hpp"

#include <gtest/gtest.h>

namespace vandrel {
namespace {

TEST(Events, FingersAndTheMouseLandOnTheSameStagePointAsDifferentPointers) {
    const Point window{512, 600}; // bars above and below
    const Transform to_stage = letterbox({0, 0, 1024, 768}, window.x, window.y).inverse();
    // The stage is halved to 512 by 384, with bars of 108, so 128,150 becomes 256,(150-108)*2 =
    // 84. The finger's quarters of the window are the same pixel.
    const SDL_Event click{.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 128, .y = 150}};
    const SDL_Event touch{.tfinger = {.type = SDL_FINGERDOWN, .fingerId = 0, .x = 0.25f, .y = 0.25f}};
    const InputEvent mouse = translate(click, window, to_stage).value();
    const InputEvent finger = translate(touch, window, to_stage).value();
    EXPECT_EQ(mouse.at, (Point{256, 84}));
    EXPECT_EQ(finger.at, mouse.at);
    EXPECT_NE(finger.pointer, mouse.pointer);
}

TEST(Metronome, KeepsThirtyASecondAndCatchesUpFourAtMost) {
    using Time = Metronome::Time;
    Metronome metronome(Time{0});
    int ticks = 0;
    for (double now = 0; now < 9.99; now += 0.007) ticks += metronome.due(Time{now});
    EXPECT_EQ(ticks, 300);
    // Fifty seconds would owe 1500 ticks; four are given and the rest dropped, as the next line
    // shows.
    EXPECT_EQ(metronome.due(Time{60}), 4);
    EXPECT_EQ(metronome.due(Time{60.01}), 0);
}

} // namespace
} // namespace vandrel
