#include "engine/pixels.hpp"
#include "platform/desktop/bitmap.hpp"
#include "platform/desktop/cache.hpp"
#include "platform/desktop/canvas.hpp"
#include "platform/desktop/cover.hpp"
#include "platform/desktop/painter.hpp"
#include "platform/desktop/sampler.hpp"
#include "platform/desktop/screenshot.hpp"
#include "platform/desktop/sdl.hpp"
#include "platform/desktop/warp.hpp"
#include "scratch.hpp"

#include <SDL_image.h>
#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <optional>
#include <random>
#include <ranges>

namespace vandrel {
namespace {

using Kind = DrawCommand::Kind;
using Shine = DrawCommand::Shine;
using Rgb = std::array<int, 3>;

constexpr Pixel red{0, 0, 255, 255};
constexpr Rect view{0, 0, 100, 100};
constexpr Rgb ground{bare_ground.red, bare_ground.green, bare_ground.blue};

Rgb rgb(Pixel pixel) {
    return {pixel.red, pixel.green, pixel.blue};
}

testing::AssertionResult looks(Pixel pixel, Rgb expected) {
    if (std::ranges::equal(rgb(pixel), expected, [](int a, int b) { return std::abs(a - b) <= 3; }))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "it is " << testing::PrintToString(rgb(pixel));
}

// A picture of 48 by 32 with a clear margin, a translucent rim and a body, its every pixel unlike its neighbours, and a
// band across it just short of opaque, which must be blended, never copied.
void save_drawing(const std::filesystem::path& png) {
    Bitmap picture(48, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 48; ++x) {
            const bool margin = x < 3 || x >= 45 || y < 2 || y >= 30, rim = x < 6 || x >= 42 || y < 5 || y >= 27;
            const int alpha = margin ? 0 : rim ? 90 + 3 * x : y >= 14 && y < 19 ? 254 : 255;
            const auto byte = [](int value) { return static_cast<std::uint8_t>(value & 255); };
            picture.row(y)[x] = {byte(x * 5 ^ y * 3), byte(y * 8), byte(255 - x * 4), byte(alpha)};
        }
    }
    const Surface surface{
        SDL_CreateRGBSurfaceWithFormatFrom(picture.pixels.data(), 48, 32, 32, 4 * 48, SDL_PIXELFORMAT_BGRA32)};
    IMG_SavePNG(surface.get(), png.c_str());
}

// Of a picture in the tests' reference pictures, which `./run pictures` makes anew.
testing::AssertionResult looks_as(std::span<const std::uint32_t> pixels, int width, int height, const char* name) {
    const std::string differs =
        against_reference(pixels, width, height, std::filesystem::path("tests/pictures") / name);
    if (differs.empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << differs;
}

// A surface's pixels as 0xRRGGBB, row by row, as Screenshots::pixels gives them.
std::vector<std::uint32_t> words_of(const SDL_Surface& surface) {
    std::vector<std::uint32_t> words;
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface.pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * surface.pitch);
        for (int x = 0; x < surface.w; ++x) words.push_back(row[x] & 0xffffff);
    }
    return words;
}

class Painter : public testing::Test {
protected:
    Painter() { std::filesystem::create_symlink(BUILD_FOLDER "/art/font.otf", art.path / "font.otf"); }

    // A picture whose left and right halves differ.
    void make(const char* name, Pixel left, Pixel right) {
        Bitmap picture(40, 40, left);
        for (int y = 0; y < 40; ++y) std::fill_n(picture.row(y) + 20, 20, right);
        const Surface surface{
            SDL_CreateRGBSurfaceWithFormatFrom(picture.pixels.data(), 40, 40, 32, 160, SDL_PIXELFORMAT_BGRA32)};
        IMG_SavePNG(surface.get(), (art.path / name).c_str());
    }

    Bitmap paint(const DrawList& list, int width = 100, int height = 100) {
        screenshots.save(list, view, width, height, art.path / "shot.png");
        return load_png(art.path / "shot.png");
    }

    Scratch art;
    Screenshots screenshots{art.path};
};

TEST_F(Painter, TranslucentTilesAndFillsNeitherGapNorOverlap) {
    make("glass.png", {0, 0, 255, 128}, {0, 0, 255, 128});
    for (const double scale : {1.0, 1.1, 0.733, 2.37, -1.1}) {
        for (const double scroll : {0.0, 0.25, 0.5, 3.9}) {
            DrawList list;
            for (int cell = 0; cell < 400; ++cell) {
                const Rect box{cell % 20 * 20.0 - 200, cell / 20 * 20.0 - 200, 20, 20};
                const Transform place = Transform::placed({scroll, -scroll}, scale, std::abs(scale));
                list.push_back(cell % 3 ? DrawCommand{Kind::image, box, place, {}, false, {}, "glass.png"}
                                        : DrawCommand{Kind::fill, box, place, {255, 0, 0, 128}});
            }
            for (const Pixel pixel : paint(list, 137, 137).pixels)
                ASSERT_TRUE(looks(pixel, {(255 + ground[0]) / 2, ground[1] / 2, ground[2] / 2}))
                    << "scale " << scale << ", scroll " << scroll;
        }
    }
}

TEST_F(Painter, MirrorsTurnsMagnifiesTintsAndCrops) {
    make("flag.png", red, {255, 255, 255, 255});
    const DrawCommand flag{.kind = Kind::image, .box = {-20, -20, 40, 40}, .image = "flag.png"};
    const auto with = [&](Transform place, Color tint = {}, std::optional<Rect> crop = {}, bool glow = false) {
        DrawCommand command = flag;
        std::tie(command.transform, command.color, command.crop, command.glow) = std::tie(place, tint, crop, glow);
        return paint({{.box = view, .color = Color::rgb(0x000080)}, command});
    };
    const Transform middle = Transform::placed({50, 50});

    EXPECT_TRUE(looks(with(middle).row(50)[40], {255, 0, 0}));
    EXPECT_TRUE(looks(with(Transform::placed({50, 50}, -1, 1)).row(50)[60], {255, 0, 0}));
    EXPECT_TRUE(looks(with(Transform::placed({50, 50}, 1, 1, 90)).row(40)[60], {255, 0, 0}));
    EXPECT_TRUE(looks(with(Transform::placed({50, 50}, 1, 1, 45)).row(32)[32], {0, 0, 128}));
    EXPECT_TRUE(looks(with(Transform::placed({5000, 50}, 1000, 1000)).row(99)[99], {255, 0, 0}));
    for (int frame = 0; frame < 8; ++frame) // a tint that lasts is painted another way
        EXPECT_TRUE(looks(with(middle, {0, 255, 0, 128}).row(50)[60], {0, 128, 64})) << frame;
    EXPECT_TRUE(looks(with(middle, {}, Rect{45, 0, 50, 100}).row(50)[44], {0, 0, 128}));
    EXPECT_TRUE(looks(with(middle, {}, {}, true).row(50)[40], {255, 0, 128}));
}

// A shade as large as the screen is laid another way, with the same colour, and ends where a small one would.
TEST_F(Painter, LargeShadesBlendLikeSmallOnes) {
    const DrawCommand night{.box = view, .color = Color::rgb(0x000080)};
    for (const Rect shade : {Rect{0, 0, 100, 77}, Rect{10, 20, 20, 10}}) {
        const Bitmap shot = paint({night, {.box = shade, .color = {255, 0, 0, 128}}}, 300, 300);
        for (int y = 0; y < 300; ++y) {
            for (int x = 0; x < 300; ++x) {
                const bool shaded = shade.contains(Point{(x + 0.5) / 3, (y + 0.5) / 3});
                ASSERT_TRUE(looks(shot.row(y)[x], shaded ? Rgb{128, 0, 64} : Rgb{0, 0, 128}))
                    << shade.width << " wide, at " << x << "," << y;
            }
        }
    }
}

// A picture with a clear margin, a translucent rim and an opaque body, as most drawings have, blends only where it
// should: its body is copied over, and what lies under the margin stays.
TEST_F(Painter, OpaqueBodiesTranslucentRimsAndClearMarginsEachShowAsTheyShould) {
    Bitmap picture(40, 40);
    for (int y = 5; y < 35; ++y)
        for (int x = 3; x < 37; ++x)
            picture.row(y)[x] = x < 8 || y < 9 || y > 31 ? Pixel{0, 0, 128, 128} : Pixel{0, 0, 255, 255};
    const Surface surface{
        SDL_CreateRGBSurfaceWithFormatFrom(picture.pixels.data(), 40, 40, 32, 160, SDL_PIXELFORMAT_BGRA32)};
    IMG_SavePNG(surface.get(), (art.path / "patch.png").c_str());
    for (const Color tint : {Color{}, Color{255, 255, 255, 128}}) {
        for (int frame = 0; frame < 6; ++frame) { // a lasting tint is painted another way
            const Bitmap shot =
                paint({{.box = view, .color = Color::rgb(0x000080)},
                       {.kind = Kind::image, .box = {30, 30, 40, 40}, .color = tint, .image = "patch.png"}});
            for (int y = 0; y < 100; ++y) {
                for (int x = 0; x < 100; ++x) {
                    const Pixel under = x >= 30 && x < 70 && y >= 30 && y < 70 ? picture.row(y - 30)[x - 30] : Pixel{};
                    const int alpha = under.alpha * tint.alpha / 255;
                    const Rgb expected{under.red * alpha / 255, 0, 128 * (255 - alpha) / 255};
                    ASSERT_TRUE(looks(shot.row(y)[x], expected))
                        << "at " << x << "," << y << ", tint " << int{tint.alpha} << ", frame " << frame;
                }
            }
        }
    }
}

// What a later opaque body covers is left out, and pictures laid over one another, cropped, faded and covered show
// exactly what painting each whole, in order, would show.
TEST_F(Painter, PicturesUnderOpaqueBodiesShowAsIfPaintedWhole) {
    Bitmap patch(40, 40);
    for (int y = 5; y < 35; ++y) // two bodies, as letters have
        for (int x = 3; x < 37; ++x)
            patch.row(y)[x] = x < 8 || y < 9 || y > 31 ? Pixel{0, 200, 100, 128}
                              : x >= 22 && x < 25      ? Pixel{}
                                                       : Pixel{255, 0, static_cast<std::uint8_t>(40 + x * 4), 255};
    const Surface surface{
        SDL_CreateRGBSurfaceWithFormatFrom(patch.pixels.data(), 40, 40, 32, 160, SDL_PIXELFORMAT_BGRA32)};
    IMG_SavePNG(surface.get(), (art.path / "patch.png").c_str());
    const auto at = [](double x, double y, Color tint = {}, std::optional<Rect> crop = {}) {
        return DrawCommand{
            .kind = Kind::image, .box = {x, y, 40, 40}, .color = tint, .crop = crop, .image = "patch.png"};
    };
    const DrawCommand wall{.box = {50, 60, 30, 30}, .color = Color::rgb(0x00ff00)};
    const DrawList list{{.box = view, .color = Color::rgb(0x000080)},
                        at(55, 62), // wholly under the wall
                        at(10, 10),
                        at(25, 20),
                        at(40, 30, {}, Rect{0, 0, 60, 100}),
                        at(30, 45, {255, 255, 255, 128}),
                        wall,
                        at(60, 70, {}, Rect{0, 0, 100, 75})};

    // Each layer blended over the last, pixel by pixel.
    std::vector<Rgb> expected(100 * 100, Rgb{0, 0, 128});
    for (const DrawCommand& layer : list | std::views::drop(1)) {
        const Rect crop = layer.crop.value_or(view);
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                if (!layer.box.contains(Point{x + 0.5, y + 0.5}) || !crop.contains(Point{x + 0.5, y + 0.5})) continue;
                Rgb& out = expected[y * 100 + x];
                if (layer.kind == Kind::fill) {
                    out = {layer.color.red, layer.color.green, layer.color.blue};
                    continue;
                }
                const Pixel source = patch.row(y - static_cast<int>(layer.box.y))[x - static_cast<int>(layer.box.x)];
                const int alpha = source.alpha * layer.color.alpha / 255;
                const Rgb colour = rgb(source);
                for (int channel = 0; channel < 3; ++channel)
                    out[channel] = (colour[channel] * alpha + out[channel] * (255 - alpha) + 127) / 255;
            }
        }
    }
    for (int frame = 0; frame < 6; ++frame) { // a lasting tint is painted another way
        const Bitmap shot = paint(list);
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                // Each blend rounds in its own way, and up to three lie on a pixel here.
                const Rgb seen = rgb(shot.row(y)[x]), want = expected[y * 100 + x];
                ASSERT_TRUE(std::ranges::equal(seen, want, [](int a, int b) { return std::abs(a - b) <= 6; }))
                    << testing::PrintToString(seen) << " against " << testing::PrintToString(want) << " at " << x << ","
                    << y << ", frame " << frame;
            }
        }
    }
}

// A picture whose bodies lie apart, laid in one frame whole, faded, glowing and cropped, shows each time what blending
// it whole would show: the clear columns between its bodies are left out, and it is cut anew for each way it is laid.
TEST_F(Painter, APictureLaidInEachWayShowsWhatBlendingItWholeWould) {
    Bitmap picture(100, 20);
    for (int y = 0; y < 20; ++y) {
        for (const int left : {0, 70}) {
            for (int x = left; x < left + 30; ++x) {
                const bool rim = x < left + 4 || x >= left + 26;
                picture.row(y)[x] =
                    rim ? Pixel{0, 100, 128, 128} : Pixel{200, 0, static_cast<std::uint8_t>(x * 2), 255};
            }
        }
    }
    const Surface surface{
        SDL_CreateRGBSurfaceWithFormatFrom(picture.pixels.data(), 100, 20, 32, 400, SDL_PIXELFORMAT_BGRA32)};
    IMG_SavePNG(surface.get(), (art.path / "pair.png").c_str());
    const auto row = [](double y, Color tint = {}, bool glow = false, std::optional<Rect> crop = {}) {
        return DrawCommand{.kind = Kind::image,
                           .box = {0, y, 100, 20},
                           .color = tint,
                           .glow = glow,
                           .crop = crop,
                           .image = "pair.png"};
    };
    const DrawList list{{.box = view, .color = Color::rgb(0x000080)},
                        row(0),
                        row(20, {255, 255, 255, 128}),
                        row(40, {}, true),
                        row(60, {}, false, Rect{0, 0, 50, 100}),
                        row(80, {255, 255, 255, 128}, true)};
    for (int frame = 0; frame < 6; ++frame) { // a lasting tint is painted another way
        const Bitmap shot = paint(list);
        for (int y = 0; y < 100; ++y) {
            const DrawCommand& layer = list[1 + y / 20];
            for (int x = 0; x < 100; ++x) {
                Rgb want{0, 0, 128};
                if (layer.crop.value_or(view).contains(Point{x + 0.5, y + 0.5})) {
                    const Pixel source = picture.row(y % 20)[x];
                    const int alpha = source.alpha * layer.color.alpha / 255;
                    const Rgb colour = rgb(source);
                    for (int channel = 0; channel < 3; ++channel)
                        want[channel] = layer.glow
                                            ? std::min(255, want[channel] + colour[channel] * alpha / 255)
                                            : (colour[channel] * alpha + want[channel] * (255 - alpha) + 127) / 255;
                }
                const Rgb seen = rgb(shot.row(y)[x]);
                ASSERT_TRUE(std::ranges::equal(seen, want, [](int a, int b) { return std::abs(a - b) <= 3; }))
                    << testing::PrintToString(seen) << " against " << testing::PrintToString(want) << " at " << x << ","
                    << y << ", frame " << frame;
            }
        }
    }
}

// Every pixel well inside a turned picture shows it, and every one well outside shows what lies behind; also for one
// larger than the screen, which is made a band at a time, and for one that covers all of it.
TEST_F(Painter, TurnedPicturesAreWholeToTheirEdges) {
    make("square.png", {0, 255, 0, 255}, {0, 255, 0, 255});
    make("cover.png", {0, 255, 0, 255}, {0, 255, 0, 255});
    for (const double degrees : {10.0, 30.0, 60.0, 135.0, 200.0}) {
        for (const double scale : {0.6, 1.0, 1.7, 3.0, 9.0}) {
            const Transform place = Transform::placed({50, 50}, scale, scale, degrees);
            // The two large ones are two pictures, each turning from step to step on the texture of its last.
            const DrawCommand square{.kind = Kind::image,
                                     .box = {-20, -20, 40, 40},
                                     .transform = place,
                                     .image = scale > 5 ? "cover.png" : "square.png"};
            const Bitmap shot = paint({{.box = view, .color = Color::rgb(0x000080)}, square});
            const Transform to_square = place.inverse();
            for (int y = 0; y < 100; ++y) {
                for (int x = 0; x < 100; ++x) {
                    const Point at = to_square.apply(Point{x + 0.5, y + 0.5});
                    const double inside = (20 - std::max(std::abs(at.x), std::abs(at.y))) * scale;
                    if (std::abs(inside) < 2) continue;
                    ASSERT_TRUE(looks(shot.row(y)[x], inside > 0 ? Rgb{0, 255, 0} : Rgb{0, 0, 128}))
                        << degrees << " degrees, scale " << scale << ", at " << x << "," << y;
                }
            }
        }
    }
}

// Each frame is painted only where it differs from the last; it must come out as if painted afresh.
TEST_F(Painter, AFramePaintedOverTheLastIsTheFramePaintedAfresh) {
    make("glass.png", {0, 0, 255, 128}, {255, 255, 255, 255});
    make("wall.png", {0, 255, 0, 255}, {0, 128, 0, 255});
    const auto frame = [](int step) {
        // It moves over what lies under it, uncovering some of it.
        const DrawCommand wall{.kind = Kind::image, .box = {10.0 + step * 7 % 30, 10, 40, 40}, .image = "wall.png"};
        // It turns and moves every other frame, so that it is also the same in two frames running.
        DrawCommand glass{.kind = Kind::image,
                          .box = {-20, -20, 40, 40},
                          .transform = Transform::placed({40.0 + step / 2 % 5, 50}, 1, 1, step / 2 * 7.0),
                          .image = "glass.png"};
        DrawCommand shade{.box = {0, 60, 100, 20},
                          .color = {255, 0, 0, static_cast<std::uint8_t>(step < 4 ? 96 : 160)}};
        // Between strokes that stay, and gone every other frame.
        const DrawCommand mark{.box = {80, 2, 15, 10}, .color = Color::rgb(0xffff00)};
        // Larger than the screen, and turning a little every third frame, as a light does. It is made only where
        // nothing covers it, and further as the wall uncovers more of it.
        const DrawCommand light{.kind = Kind::image,
                                .box = {-20, -20, 40, 40},
                                .transform = Transform::placed({50.0 + step / 3, 45}, 6, 6, 20 + step / 3 * 0.4),
                                .image = "glass.png"};
        DrawList list{{.box = {0, 0, 100, 50}, .color = Color::rgb(0x000080)}, light, wall, glass};
        if (step % 2 == 0) list.insert(list.begin() + 2, mark);
        if (step % 3 != 2) list.push_back(shade);
        if (step % 4 == 1) std::swap(list[2], list[3]);
        return list;
    };
    Screenshots kept{art.path};
    for (int step = 0; step < 12; ++step) {
        const auto again = kept.pixels(frame(step), view, 100, 100);
        const auto afresh = Screenshots{art.path}.pixels(frame(step), view, 100, 100);
        ASSERT_EQ(again, afresh) << "frame " << step;
        if (step == 11) {
            EXPECT_TRUE(looks_as(afresh, 100, 100, "painted-over.png"));
        }
    }
}

// Frames of fills, opaque and translucent pictures, turned, faded, glowing and cropped, over one another and over fills
// large enough to be cut round what covers them, placed and moved by fractions of a pixel as the game's things are, a
// few of which change at random from frame to frame: each, painted over the last, is the frame painted whole by a
// painter that has painted nothing before. So is a window that is sent only where the painter says that a frame differs
// from the last.
TEST_F(Painter, FramesThatChangeAtRandomPaintedOverTheLastAreThoseFramesPaintedWhole) {
    save_drawing(art.path / "drawing.png");
    make("wall.png", {0, 255, 0, 255}, {0, 128, 0, 255});
    make("glass.png", {0, 0, 255, 128}, {255, 255, 255, 255});
    std::mt19937 random(9);
    const auto below = [&](int count) { return static_cast<int>(random() % count); };
    const auto byte = [&] { return static_cast<std::uint8_t>(below(256)); };
    const auto any_thing = [&] {
        const Rect box{below(100) - 20.0, below(100) - 20.0, 4.0 + below(1000) / 10.0, 4.0 + below(1000) / 10.0};
        DrawCommand thing{.box = box, .color = {byte(), byte(), byte(), below(2) ? std::uint8_t{255} : byte()}};
        if (const int kind = below(4); kind > 0) {
            thing = {.kind = Kind::image,
                     .box = {-box.width / 2, -box.height / 2, box.width, box.height},
                     .transform = Transform::placed({box.x, box.y}, 1, 1, below(3) ? 0.0 : below(360)),
                     .color = below(3) ? Color{} : Color{byte(), byte(), byte(), byte()},
                     .glow = below(5) == 0,
                     .image = std::array{"wall.png", "glass.png", "drawing.png"}[kind - 1]};
        }
        if (below(6) == 0) thing.crop = Rect{below(60) * 1.0, below(60) * 1.0, 20.0 + below(50), 20.0 + below(50)};
        return thing;
    };
    std::vector<DrawCommand> things;
    for (int count = 0; count < 14; ++count) things.push_back(any_thing());
    const auto surface = [] {
        return Surface{SDL_CreateRGBSurfaceWithFormat(0, 300, 300, 32, SDL_PIXELFORMAT_RGB888)};
    };
    const Surface over_the_last = surface(), whole = surface(), window = surface();
    vandrel::Painter painting_over([&]() -> SDL_Surface& { return *over_the_last; }, art.path);
    for (int frame = 0; frame < 80; ++frame) {
        for (int change = 1 + below(3); change > 0; --change) {
            const std::size_t at = below(static_cast<int>(things.size()));
            DrawCommand& thing = things[at];
            switch (below(5)) {
            case 0: thing = any_thing(); break;
            case 1: thing.box.x += (below(61) - 30) / 10.0; break;
            case 2: thing.glow = !thing.glow; break;
            case 3: std::swap(thing, things[(at + 1) % things.size()]); break;
            default: thing.color.alpha = byte(); break;
            }
        }
        DrawList list{{.box = view, .color = Color::rgb(0x204060)}};
        list.insert(list.end(), things.begin(), things.end());
        for (SDL_Rect changed : painting_over.paint(list, view))
            SDL_BlitSurface(over_the_last.get(), &changed, window.get(), &changed);
        vandrel::Painter([&]() -> SDL_Surface& { return *whole; }, art.path).paint(list, view);
        ASSERT_EQ(words_of(*over_the_last), words_of(*whole)) << "frame " << frame;
        ASSERT_EQ(words_of(*window), words_of(*whole)) << "frame " << frame;
    }
}

// Pictures turned, mirrored and shrunk, each way that they are made, and bars tinted, faded and glowing show what their
// reference pictures show, to the pixel: on the first frame, and once the tints have lasted and are painted another
// way.
TEST_F(Painter, TurnedShrunkAndTintedPicturesShowWhatTheirReferencesShow) {
    save_drawing(art.path / "drawing.png");
    const auto at = [](double x, double y, double across, double down, double degrees, Color tint = {},
                       bool glow = false) {
        return DrawCommand{.kind = Kind::image,
                           .box = {-24, -16, 48, 32},
                           .transform = Transform::placed({x, y}, across, down, degrees),
                           .color = tint,
                           .glow = glow,
                           .image = "drawing.png"};
    };
    const DrawCommand ground{.box = view, .color = Color::rgb(0xe8e0d0)};
    const struct {
        const char* name;
        DrawList list;
    } cases[]{
        {"turned.png", {ground, at(30, 28, 0.8, 0.8, 30), at(72, 30, -0.6, 0.6, 200), at(50, 72, 1.1, 0.5, -75)}},
        {"shrunk.png",
         {ground, at(20, 20, 0.23, 0.23, 0), at(60, 22, 0.38, 0.28, 0), at(28, 65, 0.3, 0.3, 15),
          at(72, 70, -0.5, 0.2, 120)}},
        {"tinted-bar.png",
         {ground,
          {.box = {5, 6, 90, 12}, .color = {200, 40, 30, 150}},
          at(50, 36, 1.1, 0.3, 0, {255, 200, 80, 255}),
          at(50, 58, 1.1, 0.3, 0, {255, 255, 255, 110}),
          at(50, 80, 1.1, 0.3, 0, {90, 200, 255, 170}, true)}},
    };
    for (const auto& [name, list] : cases) {
        for (int frame = 0; frame < 6; ++frame) { // a lasting tint is painted another way
            const std::vector<std::uint32_t> pixels = screenshots.pixels(list, view, 160, 160);
            ASSERT_TRUE(looks_as(pixels, 160, 160, name)) << "frame " << frame;
        }
    }
}

// The window's surface is new after the window is resized or shown again: the frame is painted on it whole, even where
// it is the frame painted last.
TEST_F(Painter, ANewWindowSurfaceIsPaintedWhole) {
    save_drawing(art.path / "drawing.png");
    const DrawList frame{{.box = view, .color = Color::rgb(0x204060)},
                         {.kind = Kind::image, .box = {20, 20, 48, 32}, .image = "drawing.png"}};
    const auto surface = [] {
        Surface made{SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGB888)};
        SDL_FillRect(made.get(), nullptr, 0xff00ff);
        return made;
    };
    // Both at once, so that the second lies elsewhere.
    const Surface first = surface(), second = surface();
    SDL_Surface* shown = first.get();
    vandrel::Painter painter([&]() -> SDL_Surface& { return *shown; }, art.path);
    painter.paint(frame, view);
    shown = second.get();
    painter.paint(frame, view);
    EXPECT_EQ(words_of(*second), Screenshots{art.path}.pixels(frame, view, 100, 100));
}

// A frame like the last is not sent to the window again, once its faded picture has a picture of its own; a frame in
// which that picture moves is sent only round where it was and where it is, in the painter's blocks of 16 pixels.
TEST_F(Painter, AStillFrameIsNotSentAgainAndAMovedPictureOnlyRoundItself) {
    save_drawing(art.path / "drawing.png");
    const auto frame = [](double x) {
        return DrawList{
            {.box = view, .color = Color::rgb(0x204060)},
            {.kind = Kind::image, .box = {x, 20, 48, 32}, .color = {255, 255, 255, 200}, .image = "drawing.png"}};
    };
    const Surface surface{SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_RGB888)};
    vandrel::Painter painter([&]() -> SDL_Surface& { return *surface; }, art.path);
    // Each as x, y, width and height.
    const auto sent = [&](double x) {
        std::vector<std::array<int, 4>> rects;
        for (const SDL_Rect& rect : painter.paint(frame(x), view)) rects.push_back({rect.x, rect.y, rect.w, rect.h});
        return rects;
    };
    EXPECT_EQ(sent(20), (std::vector<std::array<int, 4>>{{0, 0, 200, 200}}));
    for (int again = 0; again < 8; ++again) sent(20);
    EXPECT_EQ(sent(20), (std::vector<std::array<int, 4>>{}));
    // From 40 to 136 pixels across and then from 46 to 142, 40 to 104 down.
    const std::vector<std::array<int, 4>> moved = sent(23);
    ASSERT_FALSE(moved.empty());
    for (const auto& [x, y, width, height] : moved)
        EXPECT_TRUE(x >= 32 && y >= 32 && x + width <= 144 && y + height <= 112)
            << x << "," << y << " " << width << "x" << height;
}

// A picture that stays where it was is painted again where it is laid otherwise: where it glows or stops glowing,
// where what covered it moves off it, and where it moves by a fraction of a pixel that keeps its corner on the same
// pixel but takes its far edges onto the next, so that it lays a column and a row more or less of itself.
TEST_F(Painter, APictureThatStaysIsPaintedAgainWhereItIsLaidOtherwise) {
    save_drawing(art.path / "drawing.png");
    make("wall.png", {0, 255, 0, 255}, {0, 128, 0, 255});
    const auto frame = [](int step) {
        const double nudge = step % 2 * 0.15;
        return DrawList{{.box = view, .color = Color::rgb(0x204060)},
                        {.kind = Kind::image, .box = {10, 20, 48, 32}, .glow = step % 2 == 1, .image = "drawing.png"},
                        {.kind = Kind::image, .box = {20.0 + step % 3 * 9, 30, 40, 40}, .image = "wall.png"},
                        {.kind = Kind::image, .box = {60.3 + nudge, 75.3 + nudge, 32.1, 20.1}, .image = "wall.png"}};
    };
    Screenshots kept{art.path};
    for (int step = 0; step < 6; ++step)
        ASSERT_EQ(kept.pixels(frame(step), view, 100, 100), Screenshots{art.path}.pixels(frame(step), view, 100, 100))
            << "frame " << step;
}

// What a frame shows is the frame's alone: a turned picture kept from a frame in which it lay a fraction of a pixel
// elsewhere shows as it would made afresh.
TEST_F(Painter, ATurnedPictureShowsTheSameWhateverWasPaintedBefore) {
    save_drawing(art.path / "drawing.png");
    const auto frame = [](double x) {
        return DrawList{{.box = view, .color = Color::rgb(0x204060)},
                        {.kind = Kind::image,
                         .box = {-24, -16, 48, 32},
                         .transform = Transform::placed({x, 50}, 6, 6, 30),
                         .image = "drawing.png"}};
    };
    Screenshots kept{art.path};
    for (const double x : {50.0, 50.1, 49.9, 50.12})
        ASSERT_EQ(kept.pixels(frame(x), view, 100, 100), Screenshots{art.path}.pixels(frame(x), view, 100, 100))
            << "at " << x;
}

// A turned picture squashed almost flat, as one shrinking to nothing is on its last frames, is made in a shape of whole
// quarters of a pixel that is flat: nothing of it shows, and nothing else is harmed. A sliver a twenty-fifth of a pixel
// thin still has a shape, and shows.
TEST_F(Painter, ATurnedPictureSquashedAlmostFlatShowsNothing) {
    make("square.png", {0, 255, 0, 255}, {0, 255, 0, 255});
    const DrawCommand ground{.box = view, .color = Color::rgb(0x000080)};
    const std::vector<std::uint32_t> bare = screenshots.pixels({ground}, view, 100, 100);
    for (const auto& [squash, shows] : {std::pair{1e-9, false}, {1e-12, false}, {1e-3, true}}) {
        const DrawCommand square{.kind = Kind::image,
                                 .box = {-20, -20, 40, 40},
                                 .transform = Transform::placed({50, 50}, 1, squash, 90),
                                 .image = "square.png"};
        EXPECT_EQ(screenshots.pixels({ground, square}, view, 100, 100) != bare, shows) << squash;
    }
}

// The night's dark multiplies all that is painted before it; a light lifts it where it lies, from wherever in the frame
// it comes, and what is painted after the dark is not dimmed. A frame without a dark shows no light. The graphics
// card's brush paints the same within a step.
TEST_F(Painter, TheDarkMultipliesWhatLiesUnderItAndLightsLiftIt) {
    make("glass.png", {0, 0, 255, 128}, {255, 255, 255, 255});
    const DrawList lit{{.box = {0, 0, 20, 20}, .color = Color::rgb(0x3f3f00), .shine = Shine::light},
                       {.box = view, .color = Color::rgb(0xc86432)},
                       {.box = {0, 0, 1, 1}, .color = Color::rgb(0x8080ff), .shine = Shine::dark},
                       {.box = {80, 0, 20, 20}, .color = Color::rgb(0x00ff00)},
                       {.box = {0, 80, 20, 20}, .color = Color::rgb(0x3f3f00), .shine = Shine::light}};
    DrawList with_picture = lit;
    with_picture.push_back({.kind = Kind::image, .box = {40, 40, 40, 40}, .image = "glass.png", .shine = Shine::light});
    DrawList unlit = lit, faint = lit, after_a_crop = lit;
    unlit.erase(unlit.begin() + 2);
    faint[2].color.alpha = 128;
    // The dark starts all over its map, whatever the paint before it was cropped to.
    after_a_crop.insert(after_a_crop.begin() + 2,
                        {.box = {0, 0, 10, 10}, .color = Color::rgb(0xc86432), .crop = Rect{0, 0, 10, 10}});
    struct Case {
        const DrawList& frame;
        int x, y;
        Rgb seen;
    };
    const Case cases[] = {
        {with_picture, 50, 10, {100, 50, 50}},  // dimmed by the dark alone
        {with_picture, 10, 10, {150, 75, 50}},  // a light laid before the dark
        {with_picture, 10, 90, {150, 75, 50}},  // and one laid after it
        {with_picture, 90, 10, {0, 255, 0}},    // painted over the dark
        {with_picture, 70, 60, {200, 100, 50}}, // a white light lifts the dark wholly
        {with_picture, 70, 75, {200, 100, 50}}, // down all its height
        {with_picture, 50, 60, {200, 50, 50}},  // a half-faded red one lifts its red alone
        {faint, 50, 10, {150, 75, 50}},         // a faint dark lies between its colour and white
        {after_a_crop, 50, 60, {100, 50, 50}},  {after_a_crop, 10, 90, {150, 75, 50}},
        {unlit, 10, 10, {200, 100, 50}},        {unlit, 50, 10, {200, 100, 50}},
    };
    for (const Case& c : cases) EXPECT_TRUE(looks(paint(c.frame).row(c.y)[c.x], c.seen)) << c.x << "," << c.y;

    const Surface card_surface{SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGB888)};
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(card_surface.get());
    ASSERT_TRUE(renderer) << SDL_GetError();
    {
        vandrel::Painter card(renderer, art.path);
        card.paint(lit, view);
        SDL_RenderPresent(renderer);
    }
    const std::vector<std::uint32_t> by_card = words_of(*card_surface),
                                     by_software = Screenshots{art.path}.pixels(lit, view, 100, 100);
    SDL_DestroyRenderer(renderer);
    const auto channel = [](std::uint32_t word, int shift) { return static_cast<int>(word >> shift & 0xff); };
    int unlike = 0;
    for (std::size_t at = 0; at < by_card.size(); ++at)
        for (const int shift : {0, 8, 16})
            unlike += std::abs(channel(by_card[at], shift) - channel(by_software[at], shift)) > 1;
    EXPECT_EQ(unlike, 0);
    EXPECT_NE(by_card, Screenshots{art.path}.pixels(unlit, view, 100, 100));
}

// Where a light moves, the dark changes, or comes and goes, or paint turns from the scene to light, over a scene that
// stays or moves, a frame painted over the last is the frame painted whole.
TEST_F(Painter, AFrameWithLightsPaintedOverTheLastIsTheFramePaintedWhole) {
    save_drawing(art.path / "drawing.png");
    const auto frame = [](int step) {
        DrawList list{
            {.box = view, .color = Color::rgb(0x204060)},
            {.kind = Kind::image, .box = {10.0 + std::min(step, 8) % 2 * 30, 20, 48, 32}, .image = "drawing.png"},
            {.kind = Kind::image,
             .box = {5.0 + std::min(step, 8) * 9 % 50, 40, 48, 32},
             .color = Color::rgb(0xffc080),
             .image = "drawing.png",
             .shine = Shine::light}};
        // The same paint, light on the dark one frame and on the scene the next.
        list.push_back(
            {.box = {20, 10, 30, 30}, .color = Color::rgb(0x806040), .shine = step % 2 ? Shine::light : Shine::scene});
        if (step % 5 != 4)
            list.push_back({.box = view, .color = Color::rgb(step < 6 ? 0x404080 : 0x602040), .shine = Shine::dark});
        list.push_back({.box = {60, 70, 30, 20}, .color = {255, 255, 0, 128}});
        return list;
    };
    Screenshots kept{art.path};
    for (int step = 0; step < 12; ++step)
        ASSERT_EQ(kept.pixels(frame(step), view, 100, 100), Screenshots{art.path}.pixels(frame(step), view, 100, 100))
            << "frame " << step;
}

TEST_F(Painter, ShrinkingLeavesNoDarkFringeAndTheViewIsLetterboxed) {
    make("edge.png", {255, 255, 255, 255}, {});
    const Bitmap shot =
        paint({{.box = view.grown(50)}, {.kind = Kind::image, .box = {9, 9, 7, 7}, .image = "edge.png"}}, 120);
    for (int x = 0; x < 120; ++x)
        EXPECT_TRUE(looks(shot.row(12)[x], x < 10 || x >= 110 ? ground : Rgb{255, 255, 255})) << x;
}

TEST_F(Painter, TextStandsOnItsBaselineInsideItsOutline) {
    const Bitmap shot = paint({{.kind = Kind::text,
                                .box = {20, 70, 40, 60},
                                .color = Color::rgb(0xff0000),
                                .text = "H",
                                .outline = Color::rgb(0x00ff00)}});
    const auto lowest_row_with = [&](Rgb colour) {
        int y = shot.height - 1;
        while (y > 0 && std::none_of(shot.row(y), shot.row(y) + 100, [&](Pixel at) { return bool(looks(at, colour)); }))
            --y;
        return y;
    };
    EXPECT_NEAR(lowest_row_with({255, 0, 0}), 69, 1);
    EXPECT_NEAR(lowest_row_with({0, 255, 0}), 75, 1);
}

// A frame of more translucent pictures than the budget holds, laid over a picture larger than the screen that turns a
// step on every frame and a small one that spins, over the same turning picture laid above a still one larger than the
// screen, or over a picture that grows on every frame: once the frame stands, what changes is all that is made anew,
// nothing else is let go of to make room for it, and the frame shows what a painter that had kept nothing would.
TEST_F(Painter, AFrameBeyondTheBudgetMakesAnewOnlyWhatChanges) {
    const std::array<std::string, 7> names{"a.png", "b.png", "c.png", "d.png", "e.png", "f.png", "g.png"};
    for (std::size_t index = 0; index < names.size(); ++index)
        make(names[index].c_str(), {0, 0, 255, 128}, {0, static_cast<std::uint8_t>(30 * index), 0, 128});
    make("light.png", {0, 0, 255, 60}, {255, 255, 0, 60});
    // Larger than the screen, turned by `degrees`.
    const auto large = [](const char* image, double degrees) {
        return DrawCommand{.kind = Kind::image,
                           .box = {-20, -20, 40, 40},
                           .transform = Transform::placed({50, 50}, 6, 6, degrees),
                           .image = image};
    };
    const auto turning = [&](int step) {
        return DrawList{{.kind = Kind::image,
                         .box = {-5, -5, 10, 10},
                         .transform = Transform::placed({10, 10}, 1, 1, step * 9.0),
                         .image = "light.png"},
                        large("light.png", 20 + step * 0.5)};
    };
    const auto over_a_backdrop = [&](int step) {
        return DrawList{large("a.png", 0), large("light.png", 20 + step * 0.5)};
    };
    const auto growing = [](int step) {
        return DrawList{{.kind = Kind::image, .box = {0, 0, 55.0 + step, 55.0 + step}, .image = "light.png"}};
    };
    for (const auto& changing : {std::function<DrawList(int)>(turning), std::function<DrawList(int)>(over_a_backdrop),
                                 std::function<DrawList(int)>(growing)}) {
        const auto frame = [&](int step) {
            DrawList list = changing(step);
            for (std::size_t index = 0; index < names.size(); ++index)
                list.push_back({.kind = Kind::image, .box = {0, 5.0 * index, 100, 60}, .image = names[index]});
            return list;
        };
        const Surface surface{SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGB888)};
        vandrel::Painter painter([&]() -> SDL_Surface& { return *surface; }, art.path);
        for (int step = 0; step < 10; ++step) {
            painter.paint(frame(step), view);
            // What changes may let go of its last shape, never of a whole picture laid under or over it.
            const std::size_t let_go = painter.let_go();
            if (step >= 3) {
                EXPECT_LE(let_go, 4u * 64 * 64) << "frame " << step;
            }
        }
        const std::vector<std::uint32_t> afresh = Screenshots{art.path}.pixels(frame(9), view, 100, 100);
        for (int y = 0; y < 100; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                                     static_cast<std::ptrdiff_t>(y) * surface->pitch);
            for (int x = 0; x < 100; ++x) ASSERT_EQ(row[x] & 0xffffff, afresh[y * 100 + x]) << x << ", " << y;
        }
    }
}

// A picture squeezed to nearly nothing, as a card turning over is halfway, leaves a line at most.
TEST(Pictures, APictureShownAlmostEdgeOnLeavesALineAtMost) {
    const Bitmap picture(40, 40, red);
    const auto warped = [&](const Transform& place) {
        const Warp warp(picture, place, {0, 0, 49, 48});
        Bitmap shown(warp.width(), warp.height());
        warp.draw(0, shown);
        return shown;
    };
    EXPECT_TRUE(looks(warped(Transform::placed({4, 4}, 40, 40)).row(24)[24], rgb(red)));
    for (const double across : {1e-4, 1e-7, 1e-10}) {
        const Bitmap shown = warped(Transform::placed({48.5, 4}, across, 40));
        int painted = 0;
        for (int y = 0; y < shown.height; ++y)
            for (int x = 0; x < shown.width; ++x) painted += shown.row(y)[x].alpha != 0 && x < 47;
        EXPECT_EQ(painted, 0) << across;
    }
}

// Sampled four at a time, a run comes out the same to the byte as sampling it one by one, and nothing beyond it is
// touched: over pictures of clear, opaque and any pixels, turned, shrunk, magnified and mirrored,
// along runs of every length up to ten fours, odd tails and all, some of them starting on the last places inside the
// picture's edges.
TEST(Pictures, SamplingManyPixelsAtOnceGivesWhatSamplingThemOneByOneDoes) {
    std::vector<Sampling> ways;
    if (widest_sampling() == Sampling::by_fours) ways.push_back(Sampling::by_fours);
    std::mt19937 random(23);
    const auto below = [&](int count) { return static_cast<int>(random() % count); };
    const auto between = [&](double low, double high) { return std::uniform_real_distribution(low, high)(random); };
    constexpr double turn = 2 * std::numbers::pi;
    struct Shown {
        const char* name;
        // Pixels shown for one of the picture's, and the angle it is turned by.
        double least_scale, most_scale, least_angle, most_angle;
        bool mirrored;
    };
    const Shown shown[]{
        {"turned", 0.9, 1.1, 0, turn, false},       {"shrunk", 0.2, 0.9, -0.3, 0.3, false},
        {"magnified", 1.5, 9, -0.3, 0.3, false},    {"mirrored", 0.4, 4, 0, turn, true},
        {"level and upright", 0.5, 3, 0, 0, false},
    };
    constexpr Pixel beyond{1, 2, 3, 4};
    int compared = 0;
    for (const Shown& way_shown : shown) {
        for (int round = 0; round < 400; ++round) {
            Bitmap picture(2 + below(70), 2 + below(70));
            for (Pixel& pixel : picture.pixels) {
                const auto byte = [&] { return static_cast<std::uint8_t>(random()); };
                const int kind = below(4);
                pixel = kind == 0   ? Pixel{}
                        : kind == 1 ? Pixel{255, 255, 255, 255}
                                    : Pixel{byte(), byte(), byte(), byte()};
            }
            const double scale = between(way_shown.least_scale, way_shown.most_scale);
            const double angle = way_shown.least_angle == way_shown.most_angle
                                     ? way_shown.least_angle
                                     : between(way_shown.least_angle, way_shown.most_angle);
            const Point step{(way_shown.mirrored ? -1 : 1) * std::cos(angle) / (scale * picture.width),
                             std::sin(angle) / (scale * picture.height)};
            const int length = 1 + below(41);
            // A start from which the whole run lies in the picture, now and then on one of its edges.
            std::optional<Point> at;
            for (int tries = 0; tries < 100 && !at; ++tries) {
                Point start{between(0, 1), between(0, 1)};
                if (below(4) == 0) {
                    // On the first or the last place from which all four neighbours of a sample lie in the picture.
                    const bool across = below(2) == 0;
                    const double size = across ? picture.width : picture.height;
                    (across ? start.x : start.y) = below(2) ? 0.5 / size : 1 - (0.5 + 1.0 / 65536) / size;
                }
                const Point last = start + step * (length - 1);
                if (last.x >= 0 && last.x <= 1 && last.y >= 0 && last.y <= 1) at = start;
            }
            if (!at) continue;
            const auto sampled = [&](Sampling sampling) {
                std::vector<Pixel> pixels(length + 9, beyond);
                std::fill_n(pixels.begin(), length, Pixel{});
                sample_run(picture, *at, step, std::span(pixels).first(length), sampling);
                return pixels;
            };
            const std::vector<Pixel> one_by_one = sampled(Sampling::singly);
            for (const Sampling sampling : ways) {
                const std::vector<Pixel> at_once = sampled(sampling);
                const auto [differs, _] = std::ranges::mismatch(at_once, one_by_one, [](Pixel a, Pixel b) {
                    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
                });
                ASSERT_EQ(differs, at_once.end()) << way_shown.name << ", round " << round << ", by fours, " << length
                                                  << " long: pixel " << differs - at_once.begin() << " differs";
            }
            ++compared;
        }
    }
    // Most runs find a start inside the picture.
    EXPECT_GT(compared, 1400);
}

// Each band of rows holds the columns from its first painted pixel to its last, its widest runs of columns that are
// opaque on every row and its widest runs between them that are clear on every row, as looking at every pixel finds
// them, whatever lies where.
TEST(Pictures, BandsHoldWhereThePaintAndTheWidestOpaqueAndClearRunsLie) {
    std::mt19937 random(5);
    const auto below = [&](int count) { return static_cast<int>(random() % count); };
    for (int round = 0; round < 300; ++round) {
        // Every third picture is wide, with many narrow stripes and the clear gaps between them.
        const bool wide = round % 3 == 0;
        const int width = wide ? 300 + below(300) : 1 + below(100), height = 1 + below(40);
        Bitmap picture(width, height);
        // Opaque stripes from top to bottom, often to an edge, and blocks of translucent paint or none over them.
        const auto paint = [&](int x, int y, int w, int h, std::uint8_t alpha) {
            // Green is not alpha, so that reading the one for the other shows.
            const Pixel colour{0, static_cast<std::uint8_t>(alpha / 2), 0, alpha};
            for (int row = y; row < y + h; ++row) std::fill_n(picture.row(row) + x, w, colour);
        };
        for (int stripe = wide ? 4 + below(8) : below(4); stripe > 0; --stripe) {
            const int x = wide || below(3) ? below(width) : 0;
            paint(x, 0,
                  wide       ? 1 + below(std::min(width - x, 10))
                  : below(3) ? 1 + below(width - x)
                             : width - x,
                  height, 255);
        }
        for (int block = below(6); block > 0; --block) {
            const int x = below(width), y = below(height);
            paint(x, y, 1 + below(std::min(width - x, 8)), 1 + below(height - y),
                  // Just short of opaque, now and then, which is no solid run.
                  static_cast<std::uint8_t>(std::array{below(255), 254, 0}[below(3)]));
        }
        if (below(4) == 0) std::fill_n(picture.row(below(height)), width, Pixel{});
        const std::vector<Band> bands = bands_of(picture);
        ASSERT_EQ(bands.size(), static_cast<std::size_t>((height + band_rows - 1) / band_rows));
        // Told of spans round each row's paint, or none where it is clear, it finds the same.
        std::vector<Span> within(height, Span{width, 0});
        for (int y = 0; y < height; ++y) {
            const Pixel* row = picture.row(y);
            const auto painted = [](Pixel pixel) { return pixel.alpha != 0; };
            const int first = static_cast<int>(std::find_if(row, row + width, painted) - row);
            const int last = width - static_cast<int>(std::find_if(std::reverse_iterator(row + width),
                                                                   std::reverse_iterator(row), painted) -
                                                      std::reverse_iterator(row + width));
            if (first < last) within[y] = {first - below(first + 1), last + below(width - last + 1)};
        }
        const std::vector<Band> told = bands_of(picture, within);
        ASSERT_EQ(told.size(), bands.size());
        for (std::size_t index = 0; index < bands.size(); ++index) {
            const auto fields = [](const Band& band) {
                return std::tuple(band.first, band.last, band.solids, band.solid, band.clears, band.clear);
            };
            EXPECT_EQ(fields(told[index]), fields(bands[index])) << "round " << round << ", band " << index;
        }
        for (std::size_t index = 0; index < bands.size(); ++index) {
            const int top = static_cast<int>(index) * band_rows;
            int first = width, last = 0;
            bool every_row_painted = true;
            std::vector<char> solid(width, 1), painted_column(width, 0);
            for (int y = top; y < std::min(top + band_rows, height); ++y) {
                bool painted = false;
                for (int x = 0; x < width; ++x) {
                    const int alpha = picture.row(y)[x].alpha;
                    if (alpha != 0) first = std::min(first, x), last = std::max(last, x + 1), painted = true;
                    solid[x] &= alpha == 255;
                    painted_column[x] |= alpha != 0;
                }
                every_row_painted &= painted;
            }
            std::vector<Band::Run> runs;
            for (int x = 0; every_row_painted && x < width;) {
                const int end = static_cast<int>(std::find(solid.begin() + x, solid.end(), 0) - solid.begin());
                if (end - x >= 12) runs.push_back({x, end});
                x = end + 1;
            }
            const auto widest = [](std::vector<Band::Run>& found, std::size_t most) {
                std::ranges::stable_sort(found, std::greater{},
                                         [](const Band::Run& run) { return run.last - run.first; });
                found.resize(std::min(found.size(), most));
                std::ranges::sort(found);
            };
            widest(runs, Band::most_solid);
            std::vector<Band::Run> gaps;
            for (int x = first; x < last;) {
                const int end = static_cast<int>(
                    std::find(painted_column.begin() + x, painted_column.begin() + last, 1) - painted_column.begin());
                if (end - x >= Band::narrowest_clear) gaps.push_back({x, end});
                x = end + 1;
            }
            widest(gaps, Band::most_clear);
            const Band& band = bands[index];
            SCOPED_TRACE(testing::Message() << "round " << round << ", band " << index);
            EXPECT_EQ(std::pair(band.first, band.last), first < last ? std::pair(first, last) : std::pair(0, 0));
            ASSERT_EQ(band.solids, static_cast<int>(runs.size()));
            EXPECT_TRUE(std::equal(runs.begin(), runs.end(), band.solid.begin()));
            ASSERT_EQ(band.clears, static_cast<int>(gaps.size()));
            EXPECT_TRUE(std::equal(gaps.begin(), gaps.end(), band.clear.begin()));
        }
    }
}

// Every colour of every alpha comes out exactly rounded, four at a time and one by one.
TEST(Pictures, PremultiplyingRoundsEveryColourOfEveryAlphaExactly) {
    std::vector<Pixel> all;
    for (int alpha = 0; alpha < 256; ++alpha)
        for (int colour = 0; colour < 256; ++colour) {
            const auto byte = [](int value) { return static_cast<std::uint8_t>(value & 255); };
            all.push_back({byte(colour), byte(255 - colour), byte(colour ^ alpha), byte(alpha)});
        }
    const auto weighed = [](Pixel pixel) {
        const auto weigh = [&](int colour) { return static_cast<std::uint8_t>((colour * pixel.alpha + 127) / 255); };
        return std::array{weigh(pixel.blue), weigh(pixel.green), weigh(pixel.red), pixel.alpha};
    };
    // Runs of three are too short to take four at a time.
    for (const std::size_t run : {all.size(), std::size_t{3}}) {
        std::vector<Pixel> pixels = all;
        for (std::size_t first = 0; first < pixels.size(); first += run)
            premultiply(std::span(pixels).subspan(first, std::min(run, pixels.size() - first)));
        for (std::size_t at = 0; at < all.size(); ++at) {
            const Pixel got = pixels[at];
            ASSERT_EQ((std::array{got.blue, got.green, got.red, got.alpha}), weighed(all[at]))
                << "alpha " << int{all[at].alpha} << ", colour " << int{all[at].blue} << ", in runs of " << run;
        }
    }
}

TEST(Pictures, WhatIsNoPictureIsRefusedByName) {
    const Scratch folder;
    std::ofstream(folder.path / "notes.png") << "not a picture";
    // A picture cut short after its header, as a full disc or an interrupted bake leaves it.
    Bitmap picture(64, 64, {10, 20, 30, 255});
    const Surface surface{
        SDL_CreateRGBSurfaceWithFormatFrom(picture.pixels.data(), 64, 64, 32, 256, SDL_PIXELFORMAT_BGRA32)};
    IMG_SavePNG(surface.get(), (folder.path / "cut.png").c_str());
    std::filesystem::resize_file(folder.path / "cut.png", 60);
    for (const char* name : {"notes.png", "missing.png", "cut.png"}) {
        try {
            load_png(folder.path / name);
            ADD_FAILURE() << name << " was read";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
        }
    }
}

TEST(Cache, DropsTheStalestButNeverWhatIsInUse) {
    Cache<char, Bitmap> cache;
    std::string made;
    for (const std::string frame : {"abc", "abc", "a", "cab"}) {
        for (const char key : frame) cache.get(key, [&] { return made += key, Bitmap(1, 1); });
        cache.trim(2 * sizeof(Pixel));
    }
    EXPECT_EQ(made, "abcb");
}

// However roomy the budget, what went unused for too many frames is made again when it comes back.
TEST(Cache, ForgetsWhatWentUnusedForTooLong) {
    const struct {
        std::vector<std::string> frames;
        std::string made;
        std::size_t forgotten;
    } cases[]{
        {{"ab", "a", "a", "ab"}, "abb", 1},      // b missed two frames
        {{"ab", "a", "ab", "a", "ab"}, "ab", 0}, // b missed one frame each time
        {{"ab", "", "", "ab"}, "abab", 2},       // frames that show nothing count too
    };
    for (const auto& [frames, expected, forgotten] : cases) {
        Cache<char, Bitmap> cache;
        std::string made;
        std::size_t bytes = 0;
        for (const std::string& frame : frames) {
            for (const char key : frame) cache.get(key, [&] { return made += key, Bitmap(1, 1); });
            cache.trim(1 << 20);
            cache.forget_unused(2);
            bytes += cache.dropped();
        }
        EXPECT_EQ(made, expected) << frames.size() << " frames";
        EXPECT_EQ(bytes, forgotten * sizeof(Pixel)) << frames.size() << " frames";
    }
}

// What a frame has used stays; anything else can be taken out, once.
TEST(Cache, GivesUpOnlyWhatThisFrameHasNotUsed) {
    Cache<char, Bitmap> cache;
    cache.get('a', [] { return Bitmap(1, 1); });
    EXPECT_FALSE(cache.take_unused('a'));
    cache.trim(1 << 20);
    EXPECT_TRUE(cache.take_unused('a'));
    EXPECT_FALSE(cache.take_unused('a'));
    EXPECT_FALSE(cache.take_unused('b'));
}

// Within a frame, the budget gives way to what the frame has used, but not to what it has not.
TEST(Cache, FitsWithinAFrameSparingWhatTheFrameUsed) {
    Cache<char, Bitmap> cache;
    std::string made;
    const auto use = [&](char key) { cache.get(key, [&] { return made += key, Bitmap(1, 1); }); };
    use('a');
    cache.trim(1 << 20);
    use('b');
    use('c');
    cache.fit(sizeof(Pixel)); // drops a, the only one that this frame did not use
    use('b');
    use('a');
    EXPECT_EQ(made, "abca");
}

// Room for a value about to be made is made before it is, at the cost of the stalest, even of what this frame used:
// the one got last goes too when nothing less makes room, and one larger than the budget empties it.
TEST(Cache, MakesRoomBeforeAValueIsMade) {
    const struct {
        std::size_t pixels;
        std::string kept;
    } cases[]{{1, "bc"}, {2, "c"}, {3, ""}, {9, ""}};
    for (const auto& [pixels, kept] : cases) {
        Cache<char, Bitmap> cache;
        for (const char key : {'a', 'b', 'c'}) cache.get(key, [] { return Bitmap(1, 1); });
        cache.make_room(pixels * sizeof(Pixel), 3 * sizeof(Pixel));
        std::string left;
        for (const char key : {'a', 'b', 'c'})
            if (cache.find(key)) left += key;
        EXPECT_EQ(left, kept) << pixels << " pixels";
    }
}

} // namespace
} // namespace vandrel

namespace vandrel {
namespace {

// Whatever is added and asked in whatever order, the parts left open never reach beyond the area or overlap, never
// leave out a pixel that nothing covers, and leave out what one or two adjoining areas cover wholly.
TEST(Cover, LeavesOpenExactlyWhatNothingCoversWhereItKnows) {
    std::mt19937 random(7);
    const auto any = [&](int below) { return static_cast<int>(random() % below); };
    for (int round = 0; round < 200; ++round) {
        Cover cover(40, 30);
        std::vector<SDL_Rect> covering;
        for (int count = any(4); count-- > 0;) {
            covering.push_back({any(50) - 5, any(40) - 5, any(30), any(20)});
            cover.add(covering.back());
        }
        const SDL_Rect area{any(50) - 5, any(40) - 5, any(30) + 1, any(20) + 1};
        std::vector<SDL_Rect> parts;
        cover.uncovered(area, parts);
        for (int y = area.y - 1; y <= area.y + area.h; ++y) {
            for (int x = area.x - 1; x <= area.x + area.w; ++x) {
                const SDL_Point point{x, y};
                const auto holds = [&](const SDL_Rect& box) { return bool(SDL_PointInRect(&point, &box)); };
                const auto open = std::ranges::count_if(parts, holds);
                ASSERT_LE(open, holds(area) ? 1 : 0) << "round " << round << " at " << x << "," << y;
                if (holds(area) && std::ranges::none_of(covering, holds)) {
                    ASSERT_EQ(open, 1) << "round " << round << " at " << x << "," << y;
                }
            }
        }
    }

    Cover halves(40, 30);
    halves.add({0, 0, 20, 30});
    halves.add({20, 5, 20, 20});
    halves.add({30, 0, 5, 30}); // shorter than the run, and apart from none of it: it joins
    std::vector<SDL_Rect> parts;
    halves.uncovered({5, 5, 30, 20}, parts);
    halves.uncovered({-10, -10, 5, 5}, parts);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_TRUE(SDL_RectEquals(&parts[0], std::array{SDL_Rect{-10, -10, 5, 5}}.data()));
}

std::string fmt_hex(std::uint32_t word) {
    char text[9];
    std::snprintf(text, sizeof text, "%06x", static_cast<unsigned>(word));
    return text;
}

template <class Ground>
void lay_ground(SDL_Surface& surface, const Ground& ground) {
    for (int y = 0; y < surface.h; ++y) {
        auto* row = static_cast<std::uint8_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch;
        for (int x = 0; x < surface.w; ++x) {
            const auto [red, green, blue] = ground(x, y);
            const auto word = static_cast<std::uint32_t>(red << 16 | green << 8 | blue);
            std::memcpy(row + 4 * x, &word, 4);
        }
    }
}

// Of 255ths, exactly rounded.
int of(int value, int share) {
    return (value * share + 127) / 255;
}

// Every premultiplied colour of every alpha, over every ground, replaced, laid over and added, and every fade and tint
// of them: each channel is what the exact sum, rounded once for each product, gives.
TEST(Canvas, CompositesExactlyForEveryAlphaColourAndGround) {
    // Tens of millions of products are asked for.
    std::vector<std::uint8_t> products(256 * 256);
    for (int value = 0; value < 256; ++value)
        for (int share = 0; share < 256; ++share)
            products[value << 8 | share] = static_cast<std::uint8_t>(of(value, share));
    const auto times = [&](int value, int share) -> int { return products[value << 8 | share]; };
    std::vector<std::array<int, 2>> all_shades;
    for (int alpha = 0; alpha < 256; ++alpha)
        for (int colour = 0; colour <= alpha; ++colour) all_shades.push_back({alpha, colour});
    // Three channels of one colour, each of them no greater than its alpha.
    const auto source = [](int alpha, int colour) {
        return Pixel{static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(alpha - colour),
                     static_cast<std::uint8_t>(colour / 2), static_cast<std::uint8_t>(alpha)};
    };
    const auto ground = [](int x) { return Rgb{x * 37 & 255, 255 - x, x}; };
    // How a picture is laid: its blend, its fade, and each channel's tint already faded.
    struct Laying {
        Blend blend;
        int fade;
        std::array<int, 3> tint;
    };
    const auto laying = [&](Blend blend, Color tint) {
        const int fade = blend == Blend::replace ? 255 : tint.alpha;
        return Laying{blend, fade, {times(tint.red, fade), times(tint.green, fade), times(tint.blue, fade)}};
    };
    std::array<Rgb, 256> grounds;
    for (int x = 0; x < 256; ++x) grounds[x] = ground(x);
    // What each channel of a pixel laid over a ground should be.
    const auto sum = [&](Pixel laid, int x, const Laying& how) {
        const Rgb& under = grounds[x];
        const int rest = 255 - times(laid.alpha, how.fade);
        const auto channel = [&](int paint, int tint, int below) {
            const int kept = how.blend == Blend::replace ? 0 : how.blend == Blend::add ? below : times(below, rest);
            return static_cast<std::uint32_t>(std::min(255, times(paint, tint) + kept));
        };
        return channel(laid.red, how.tint[0], under[0]) << 16 | channel(laid.green, how.tint[1], under[1]) << 8 |
               channel(laid.blue, how.tint[2], under[2]);
    };
    // Looks through the surface for the first pixel that is not what `want` says.
    const auto check = [&](const SDL_Surface& surface, const auto& want) -> testing::AssertionResult {
        for (int y = 0; y < surface.h; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + std::ptrdiff_t{y} * surface.pitch;
            for (int x = 0; x < surface.w; ++x) {
                std::uint32_t word = 0;
                std::memcpy(&word, row + 4 * x, 4);
                if (const std::uint32_t wanted = want(x, y); (word & 0xffffff) != wanted)
                    return testing::AssertionFailure() << "0x" << fmt_hex(word & 0xffffff) << " against 0x"
                                                       << fmt_hex(wanted) << " at " << x << "," << y;
            }
        }
        return testing::AssertionSuccess();
    };
    // pixman takes pictures of fewer than 32,768 pixels a side.
    constexpr std::size_t at_once = 4096;
    for (std::size_t first = 0; first < all_shades.size(); first += at_once) {
        const std::span shades = std::span(all_shades).subspan(first, std::min(at_once, all_shades.size() - first));
        const int count = static_cast<int>(shades.size());

        // A row for each alpha and colour, a column for each ground.
        Bitmap bitmap(256, count);
        for (int y = 0; y < count; ++y) std::fill_n(bitmap.row(y), 256, source(shades[y][0], shades[y][1]));
        const Picture picture(std::move(bitmap));
        const Surface surface{SDL_CreateRGBSurfaceWithFormat(0, 256, count, 32, SDL_PIXELFORMAT_RGB888)};
        for (const Blend blend : {Blend::replace, Blend::over, Blend::add}) {
            lay_ground(*surface, [&](int x, int) { return ground(x); });
            const Piece whole{{0, 0, 256, count}, {0, 0, 256, count}, blend};
            Canvas(*surface).lay(picture, {&whole, 1}, {});
            const Laying how = laying(blend, {});
            const auto want = [&](int x, int y) { return sum(picture.bitmap().row(y)[x], x, how); };
            ASSERT_TRUE(check(*surface, want)) << "blend " << static_cast<int>(blend) << ", from shade " << first;
        }

        // A row for each fade, with or without a colour, a column for each alpha and colour, over grounds that vary.
        Bitmap row(count, 1);
        for (int x = 0; x < count; ++x) row.pixels[x] = source(shades[x][0], shades[x][1]);
        const Picture line(std::move(row));
        const Surface faded{SDL_CreateRGBSurfaceWithFormat(0, count, 512, 32, SDL_PIXELFORMAT_RGB888)};
        const auto ground_of = [](int x, int y) { return (x + 7 * y) & 255; };
        const auto tint_of = [](int y) {
            const auto byte = [](int value) { return static_cast<std::uint8_t>(value); };
            const int fade = y / 2;
            return y % 2 ? Color{byte(fade), byte(255 - fade), 255, byte(fade)} : Color{.alpha = byte(fade)};
        };
        for (const Blend blend : {Blend::over, Blend::add}) {
            lay_ground(*faded, [&](int x, int y) { return ground(ground_of(x, y)); });
            Canvas canvas(*faded);
            for (int y = 0; y < 512; ++y) {
                const Piece piece{{0, 0, count, 1}, {0, y, count, 1}, blend};
                canvas.lay(line, {&piece, 1}, tint_of(y));
            }
            std::vector<Laying> rows;
            for (int y = 0; y < 512; ++y) rows.push_back(laying(blend, tint_of(y)));
            const auto want = [&](int x, int y) { return sum(line.bitmap().pixels[x], ground_of(x, y), rows[y]); };
            ASSERT_TRUE(check(*faded, want)) << "blend " << static_cast<int>(blend) << ", from shade " << first;
            // A picture whose tint lasts is tinted once, and laid as it is: it looks as it does tinted when laid.
            // The rows with a colour are laid again so.
            if (blend != Blend::over) continue;
            lay_ground(*faded, [&](int x, int y) { return y % 2 ? ground(ground_of(x, y)) : Rgb{}; });
            Canvas again(*faded);
            for (int y = 1; y < 512; y += 2) {
                const Piece piece{{0, 0, count, 1}, {0, y, count, 1}, blend};
                again.lay(Picture(tinted(line.bitmap(), tint_of(y))), {&piece, 1}, {});
            }
            const auto want_coloured = [&](int x, int y) { return y % 2 ? want(x, y) : 0; };
            ASSERT_TRUE(check(*faded, want_coloured)) << "tinted first, from shade " << first;
        }
    }
}

// Every colour of a tint at every fade, laid over and added onto a ground, and tinted first as a lasting tint is: each
// channel is what the exact sum, rounded once for each product, gives. Opaque white shows a tint's own rounding.
TEST(Canvas, TintsEveryColourAtEveryFadeExactly) {
    const std::array<Pixel, 6> shades{
        {{255, 255, 255, 255}, {200, 64, 128, 255}, {100, 50, 20, 128}, {7, 3, 1, 9}, {60, 60, 60, 60}, {}}};
    constexpr int grounds = 5, width = static_cast<int>(shades.size()) * grounds;
    const auto ground = [](int x) { return Rgb{x * 53 & 255, (255 - x * 11) & 255, x * 29 & 255}; };
    Bitmap pixels_of_line(width, 1);
    for (int x = 0; x < width; ++x) pixels_of_line.pixels[x] = shades[x / grounds];
    const Picture line(std::move(pixels_of_line));
    // A row for each fade and each three colours in turn, so that each colour is in some channel at every fade.
    constexpr int colours = 86, rows = 256 * colours;
    const auto tint_of = [](int y) {
        const auto byte = [](int value) { return static_cast<std::uint8_t>(std::min(value, 255)); };
        const int first = 3 * (y % colours);
        return Color{byte(first), byte(first + 1), byte(first + 2), byte(y / colours)};
    };
    const auto want = [&](int x, int y, Blend blend) {
        const Color tint = tint_of(y);
        const Pixel paint = line.bitmap().pixels[x];
        const Rgb under = ground(x), paints{paint.red, paint.green, paint.blue}, tints{tint.red, tint.green, tint.blue};
        const int rest = 255 - of(paint.alpha, tint.alpha);
        std::uint32_t word = 0;
        for (int channel = 0; channel < 3; ++channel) {
            const int kept = blend == Blend::add ? under[channel] : of(under[channel], rest);
            const int sum = std::min(255, of(paints[channel], of(tints[channel], tint.alpha)) + kept);
            word = word << 8 | static_cast<std::uint32_t>(sum);
        }
        return word;
    };
    const Surface surface{SDL_CreateRGBSurfaceWithFormat(0, width, rows, 32, SDL_PIXELFORMAT_RGB888)};
    for (const bool tinted_first : {false, true}) {
        for (const Blend blend : {Blend::over, Blend::add}) {
            lay_ground(*surface, [&](int x, int) { return ground(x); });
            Canvas canvas(*surface);
            for (int y = 0; y < rows; ++y) {
                const Piece piece{{0, 0, width, 1}, {0, y, width, 1}, blend};
                if (tinted_first) canvas.lay(Picture(tinted(line.bitmap(), tint_of(y))), {&piece, 1}, {});
                else canvas.lay(line, {&piece, 1}, tint_of(y));
            }
            const std::vector<std::uint32_t> seen = words_of(*surface);
            for (int y = 0; y < rows; ++y) {
                for (int x = 0; x < width; ++x) {
                    const std::uint32_t wanted = want(x, y, blend);
                    const Color tint = tint_of(y);
                    ASSERT_EQ(seen[static_cast<std::size_t>(y) * width + x], wanted)
                        << "tint " << int{tint.red} << "," << int{tint.green} << "," << int{tint.blue} << " at "
                        << int{tint.alpha} << ", shade " << x / grounds << (tinted_first ? ", tinted first" : "")
                        << (blend == Blend::add ? ", added" : "");
                }
            }
        }
    }
}

// Every blend and tint lays on each pixel what the sum for that pixel alone gives, and nothing beyond the rectangle,
// the picture, the clip or the areas painted only, which may overlap.
TEST(Canvas, LaysWhatEachPixelsOwnSumGivesAndNothingBeyond) {
    std::mt19937 random(11);
    const auto any = [&](int below) { return static_cast<int>(random() % below); };
    // Runs of clear, opaque and translucent pixels, as drawings have.
    Bitmap pixels_of_picture(19, 4);
    for (Pixel& pixel : pixels_of_picture.pixels) {
        const int alpha = std::array{0, 255, any(256)}[any(3)];
        const auto weighed = [&] { return static_cast<std::uint8_t>(any(256) * alpha / 255); };
        pixel = {weighed(), weighed(), weighed(), static_cast<std::uint8_t>(alpha)};
    }
    const Picture laid(std::move(pixels_of_picture));
    const Bitmap& picture = laid.bitmap();
    const Surface surface{SDL_CreateRGBSurfaceWithFormat(0, 24, 6, 32, SDL_PIXELFORMAT_RGB888)};
    auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
    const auto under = [](int x, int y) { return Rgb{x * 10, y * 40, 200 - x * 5}; };
    const SDL_Rect clip{1, 1, 22, 4};
    std::array<SDL_Rect, 2> only{};
    const auto check = [&](const SDL_Rect& to, const auto& expected, const std::string& what) {
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 24; ++x) {
                const std::uint32_t word = pixels[y * 24 + x];
                const Rgb seen{static_cast<int>(word >> 16 & 255), static_cast<int>(word >> 8 & 255),
                               static_cast<int>(word & 255)};
                const SDL_Point point{x, y};
                const bool inside = SDL_PointInRect(&point, &to) && SDL_PointInRect(&point, &clip) &&
                                    (SDL_PointInRect(&point, &only[0]) || SDL_PointInRect(&point, &only[1]));
                const Rgb want = inside ? expected(x, y) : under(x, y);
                ASSERT_TRUE(std::ranges::equal(seen, want, [](int a, int b) { return std::abs(a - b) <= 1; }))
                    << what << ": " << testing::PrintToString(seen) << " against " << testing::PrintToString(want)
                    << " at " << x << "," << y;
            }
        }
    };
    const auto reset = [&] {
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 24; ++x) {
                const auto [red, green, blue] = under(x, y);
                pixels[y * 24 + x] = static_cast<std::uint32_t>(red << 16 | green << 8 | blue);
            }
    };
    for (const Blend mode : {Blend::replace, Blend::over, Blend::add}) {
        for (const Color tint : {Color{}, Color{200, 100, 50}, Color{255, 255, 255, 128}, Color{90, 180, 255, 60}}) {
            for (int round = 0; round < 40; ++round) {
                // Some overrun the picture, or start before it.
                const SDL_Rect from{any(14) - 2, any(4) - 1, 1 + any(12), 1 + any(4)};
                const SDL_Rect to{any(10) - 1, any(4) - 1, from.w, from.h};
                reset();
                Canvas canvas(*surface);
                canvas.clip_to(clip);
                only = {SDL_Rect{any(12), any(4), 4 + any(12), 1 + any(4)}, SDL_Rect{any(20), 0, 1 + any(8), 6}};
                canvas.paint_only(only);
                const Piece piece{from, to, mode};
                canvas.lay(laid, {&piece, 1}, tint);
                const auto expected = [&](int x, int y) {
                    const Pixel source = picture.row(from.y + y - to.y)[from.x + x - to.x];
                    const Rgb colour = rgb(source), tints{tint.red, tint.green, tint.blue}, below = under(x, y);
                    const double fade = mode == Blend::replace ? 255 : tint.alpha;
                    Rgb out{};
                    for (int channel = 0; channel < 3; ++channel) {
                        const double laid = colour[channel] * tints[channel] / 255.0 * fade / 255;
                        const double kept = mode == Blend::replace ? 0
                                            : mode == Blend::add   ? below[channel]
                                                                   : below[channel] * (1 - source.alpha * fade / 65025);
                        out[channel] = std::min(255, static_cast<int>(std::lround(laid + kept)));
                    }
                    return out;
                };
                const SDL_Rect all_of_it{to.x - from.x, to.y - from.y, picture.width, picture.height};
                SDL_Rect within{};
                SDL_IntersectRect(&to, &all_of_it, &within);
                check(within, expected, "a copy, round " + std::to_string(round));
            }
            const Color colour{tint.red, tint.green, tint.blue, tint.alpha};
            const SDL_Rect area{any(5) - 2, any(3), 3 + any(20), 2 + any(4)};
            reset();
            Canvas canvas(*surface);
            canvas.clip_to(clip);
            only = {SDL_Rect{any(12), any(4), 4 + any(12), 1 + any(4)}, SDL_Rect{any(20), 0, 1 + any(8), 6}};
            canvas.paint_only(only);
            canvas.fill({&area, 1}, colour, mode);
            check(
                area,
                [&](int x, int y) {
                    const Rgb tints{colour.red, colour.green, colour.blue}, below = under(x, y);
                    Rgb out{};
                    for (int channel = 0; channel < 3; ++channel)
                        out[channel] =
                            mode == Blend::replace
                                ? tints[channel]
                                : std::min(255, of(tints[channel], colour.alpha) +
                                                    (mode == Blend::add ? below[channel]
                                                                        : of(below[channel], 255 - colour.alpha)));
                    return out;
                },
                "a fill");
        }
    }
}

} // namespace
} // namespace vandrel
