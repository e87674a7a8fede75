/*
 * Checks which pattern pixel each stamped canvas pixel receives. Most tests build a pattern whose
 * colours encode their own coordinates, stamp it once with blending off and compare the canvas
 * with the pixel the lookup should have picked. The rest cover the cases where nothing may be
 * stamped, the area lock, and the byte layout that the reader produces and the stamp depends on.
 */
#include "game/paint/pattern_brush.h"

#include <gtest/gtest.h>

#include <set>

#include "game/paint/paint_fixture.h"

namespace zd::paint {
namespace {

using testing::kWhite;
using testing::TestCanvas;

// Pattern pixel (x, y) holds R = x, G = y, so a canvas pixel tells which pattern pixel it took.
CustomPattern CoordinatePattern(int w, int h) {
    // Dividing by 255 lets each coordinate come back as the same byte, so w and h must stay within
    // 256. The constant blue of 7 sets pattern pixels apart from the white canvas.
    return ReadCurrentCustomPattern(
        [](int x, int y) {
            return Color{x / 255.0f, y / 255.0f, 7 / 255.0f, 1};
        },
        w, h);
}

// Blending has to be off, because a pattern stamp with it on leaves the canvas unchanged.
BrushSettings PatternBrush(int size) {
    BrushSettings b;
    b.brushSize = size;
    b.useAdditiveColors = false;
    return b;
}

TEST(DrawPatternCircle, BlendingOnChangesNothing) {
    TestCanvas canvas(40, 40, kWhite);
    const auto before = canvas.pixels;
    BrushSettings b = PatternBrush(10);
    b.useAdditiveColors = true;
    DrawPatternCircle(canvas.View(), b, CoordinatePattern(16, 16), 20, 20);
    EXPECT_EQ(canvas.pixels, before);
}

TEST(DrawPatternCircle, SquarePatternTilesFromTheCanvasOrigin) {
    TestCanvas canvas(222, 436, kWhite);
    const TestCanvas before = canvas;
    DrawPatternCircle(canvas.View(), PatternBrush(4), CoordinatePattern(16, 16), 17, 35);
    EXPECT_EQ(canvas.At(17, 35), (Color32{1, 3, 7, 255}));
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
            // The edge is strict: at size 4, (20, 35) is in with 9 < 16 and (21, 35) is out with
            // 16. Inside, the pattern repeats every 16 pixels from canvas (0, 0), not from the
            // stamp's centre, so (17, 35) takes pattern pixel (1, 3).
            const bool inDisc = (x - 17) * (x - 17) + (y - 35) * (y - 35) < 16;
            const Color32 want = inDisc ? Color32{uint8_t(x % 16), uint8_t(y % 16), 7, 255} : before.At(x, y);
            ASSERT_EQ(canvas.At(x, y), want) << x << ", " << y;
        }
    }
}

TEST(DrawPatternCircle, HonoursTheAreaLock) {
    TestCanvas canvas(3, 1, kWhite);
    const TestCanvas before = canvas;
    const auto lock = testing::LockMask({"101"});
    // Size 3 reaches all three pixels from x = 1, so only the lock can keep the middle one white.
    BrushSettings b = PatternBrush(3);
    b.useLockArea = true;
    b.lockMaskPixels = lock;
    DrawPatternCircle(canvas.View(), b, CoordinatePattern(4, 4), 1, 0);
    EXPECT_EQ(canvas.Changed(before), (std::vector<std::string>{"#.#"}));
}

TEST(DrawPatternCircle, NonSquarePatternKeepsTheWidthLookupInsideTheBuffer) {
    // The lookup uses the width for both axes on column-by-column storage: for a 4 x 2 pattern
    // canvas (1, 3) reads byte (3 + 1 x 4) x 4 = 28, which is pattern pixel (3, 1); canvas (3, 2)
    // reads (2 + 12) x 4 = 56, wrapped by the 32-byte buffer to 24, pattern pixel (3, 0). For a
    // 2 x 4 pattern canvas (1, 1) reads (1 + 2) x 4 = 12, pattern pixel (0, 3).
    struct Case {
        int w, h, px, py;
        Color32 expected;
    } cases[] = {{4, 2, 1, 3, {3, 1, 7, 255}}, {4, 2, 3, 2, {3, 0, 7, 255}}, {2, 4, 1, 1, {0, 3, 7, 255}}};
    for (const auto& c : cases) {
        TestCanvas canvas(8, 8, kWhite);
        DrawPatternCircle(canvas.View(), PatternBrush(1), CoordinatePattern(c.w, c.h), c.px, c.py);
        EXPECT_EQ(canvas.At(c.px, c.py), c.expected) << c.w << "x" << c.h << " at " << c.px << ", " << c.py;
    }
}

TEST(DrawPatternCircle, HugePatternStillReadsWholePixelsOfTheBuffer) {
    // 5000 x 1: the index runs up to about 10^8, past where single precision counts in ones.
    constexpr int kW = 5000;
    const CustomPattern pattern = ReadCurrentCustomPattern(
        [](int x, int) {
            // Splits x over two bytes so that all 5000 pixels differ: x = 4999 is stored as red
            // 135, green 19. A read that starts between pixels would mix neighbouring bytes.
            return Color{(x & 255) / 255.0f, (x >> 8) / 255.0f, 0, 1};
        },
        kW, 1);
    std::set<uint32_t> pixels;
    for (size_t i = 0; i < pattern.patternBrushBytes.size(); i += 4) {
        uint32_t v;
        std::memcpy(&v, &pattern.patternBrushBytes[i], 4);
        pixels.insert(v);
    }
    TestCanvas canvas(222, 436, kWhite);
    // The farthest corner is 111 x 111 + 218 x 218 = 59845 from the centre, squared, well under
    // 1000 x 1000, so the disc covers the whole canvas. A pixel left white would fail below, as
    // the pattern has no blue.
    DrawPatternCircle(canvas.View(), PatternBrush(1000), pattern, 111, 218);
    for (size_t i = 0; i < canvas.pixels.size(); i += 4) {
        uint32_t v;
        std::memcpy(&v, &canvas.pixels[i], 4);
        ASSERT_TRUE(pixels.count(v)) << "canvas byte " << i << " is not a pattern pixel";
    }
}

TEST(DrawPatternCircle, EmptyPatternStampsNothing) {
    TestCanvas canvas(8, 8, kWhite);
    const auto before = canvas.pixels;
    DrawPatternCircle(canvas.View(), PatternBrush(3), CustomPattern{}, 4, 4);
    // Here the bytes are present but the width is 0, which must be caught before anything is
    // wrapped by it.
    CustomPattern zeroWidth = CoordinatePattern(4, 4);
    zeroWidth.customPatternWidth = 0;
    DrawPatternCircle(canvas.View(), PatternBrush(3), zeroWidth, 4, 4);
    EXPECT_EQ(canvas.pixels, before);
}

// Pixel (x, y) lies at (x x height + y) x 4, so (1, 0) of this 3 x 2 pattern is at byte 8; row
// order would put it at byte 4.
TEST(ReadCurrentCustomPattern, StoresColumnByColumn) {
    const CustomPattern p = CoordinatePattern(3, 2);
    EXPECT_EQ(p.customPatternWidth, 3);
    EXPECT_EQ(p.customPatternHeight, 2);
    ASSERT_EQ(p.patternBrushBytes.size(), 24u);
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 2; ++y) {
            const uint8_t* px = &p.patternBrushBytes[(x * 2 + y) * 4];
            EXPECT_EQ((Color32{px[0], px[1], px[2], px[3]}), (Color32{uint8_t(x), uint8_t(y), 7, 255}));
        }
    }
}

}  // namespace
}  // namespace zd::paint
