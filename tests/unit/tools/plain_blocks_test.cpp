#include "play/plain_blocks.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace vandrel::play {
namespace {

// A frame painted by a function of the pixel's place.
struct Painted {
    Painted(int width, int height, const std::function<std::uint32_t(int, int)>& paint) : width(width), height(height) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) pixels.push_back(paint(x, y));
        }
    }
    Frame frame() const { return {width, height, pixels}; }

    int width, height;
    std::vector<std::uint32_t> pixels;
};

std::uint32_t grey(int level) {
    return static_cast<std::uint32_t>(level * 0x010101);
}

TEST(PlainBlocks, OneColourAndSmoothShadesAreBareButMarksAreNot) {
    struct Case {
        const char* what;
        std::function<std::uint32_t(int, int)> paint;
        bool plain;
    };
    const Case cases[] = {
        {"one colour", [](int, int) { return 0x2b1d33u; }, true},
        {"a shade across", [](int x, int) { return grey(40 + 8 * x); }, true},
        {"a shade on the slant", [](int x, int y) { return grey(30 + 5 * x + 4 * y); }, true},
        {"a faint dither", [](int x, int y) { return grey(100 + (x + y) % 2 * 3); }, true},
        {"an outline through it", [](int x, int) { return x == 7 ? 0x2b1d33u : 0x7cbf5au; }, false},
        {"two colours that meet", [](int x, int) { return x < 8 ? 0x7cbf5au : 0x55994fu; }, false},
        {"a speck", [](int x, int y) { return x == 3 && y == 12 ? 0xffffffu : 0x7cbf5au; }, false},
        {"a stripe of the green channel alone", [](int, int y) { return y % 4 ? 0x405060u : 0x406060u; }, false},
    };
    for (const Case& c : cases) {
        const Painted painted(16, 16, c.paint);
        EXPECT_EQ(plain_block(painted.frame(), 0, 0, 16), c.plain) << c.what;
    }
}

// A frame of 4 x 3 blocks of 16 whose level fills the middle two of the middle row, plus half a block: the blocks that
// the level's edge crosses count for neither side.
TEST(PlainBlocks, CountsTheWholeBlocksOnEachSide) {
    const Rect level{16, 16, 40, 16};
    const Painted painted(64, 48, [&](int x, int y) {
        const bool inside = x >= 16 && x < 56 && y >= 16 && y < 32;
        if (inside) return x < 32 ? 0x7cbf5au : ((x + y) % 3 ? 0x7cbf5au : 0x2b1d33u);
        return y < 16 && x < 32 ? ((x * y) % 5 ? 0x55994fu : 0xffffffu) : 0x2b1d33u;
    });
    const PlainShare share = plain_share(painted.frame(), level, 16);
    EXPECT_DOUBLE_EQ(share.inside, 50);            // of the two whole blocks inside, the first is plain
    EXPECT_DOUBLE_EQ(share.beyond, 100.0 * 7 / 9); // nine blocks beyond, of which the two at the top left are marked
}

TEST(PlainBlocks, SaysWhenASideHasNoWholeBlock) {
    const Painted painted(32, 32, [](int, int) { return 0u; });
    const PlainShare share = plain_share(painted.frame(), {0, 0, 32, 32}, 16);
    EXPECT_DOUBLE_EQ(share.inside, 100);
    EXPECT_LT(share.beyond, 0);
}

} // namespace
} // namespace vandrel::play
