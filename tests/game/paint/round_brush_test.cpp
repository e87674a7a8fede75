/*
 * Tests the round stamp, and the lines built from such stamps, in two ways: against small pictures
 * and pixel values worked out by hand, and byte for byte against the plain implementations in the
 * reference header. The DrawCircle tests cover shape, blending, area lock and bad input; the
 * WalkLine tests cover which pixels get a stamp, and in what order; the DrawLine tests compare
 * whole canvases. Random tests use fixed seeds, so a failure repeats, and hand the same settings
 * to both sides. Where strokes pile up on one buffer, an early difference would spread into later
 * ones, so those loops stop at the first mismatch.
 */
#include "game/paint/round_brush.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "../../../bench/paint_reference.h"
#include "game/paint/line_walk.h"
#include "game/paint/paint_fixture.h"
#include "platform/log.h"

namespace zd::paint {
namespace {

using testing::kBlack;
using testing::kRed;
using testing::kWhite;
using testing::TestCanvas;

// Colour and strength stay at their defaults. The expected values below depend on those being
// opaque red and a strength of 0.5, so changing a default breaks these tests.
BrushSettings Brush(int size, bool additive = false) {
    BrushSettings b;
    b.brushSize = size;
    b.useAdditiveColors = additive;
    return b;
}

// The rows of expected run from the highest y down to y = 0: a stamp at 0, 0 shows up in the
// bottom left corner.
struct ShapeCase {
    const char* name;
    int size, x, y;
    std::vector<std::string> expected;
};

// A pixel belongs to the disc when dx² + dy² < r², with the brush size as r. For size 2 the
// diagonal neighbour gives 2 < 4 and is in, while the pixel two to the side gives 4 < 4 and is
// out, which leaves 3x3. For size 4 the corner at 3, 3 gives 18 and drops out, but 3, 2 gives 13
// and stays.
TEST(DrawCircle, StampShapeIsTheStrictDiscClippedToTheCanvas) {
    const ShapeCase cases[] = {
        {"r1 is one pixel",
         1,
         3,
         3,
         {".......", ".......", ".......", "...#...", ".......", ".......", "......."}},
        {"r2 is 3x3", 2, 3, 3, {".......", ".......", "..###..", "..###..", "..###..", ".......", "......."}},
        {"r4 drops the corners",
         4,
         3,
         3,
         {".#####.", "#######", "#######", "#######", "#######", "#######", ".#####."}},
        {"r0 is empty",
         0,
         3,
         3,
         {".......", ".......", ".......", ".......", ".......", ".......", "......."}},
        {"negative is empty",
         -3,
         3,
         3,
         {".......", ".......", ".......", ".......", ".......", ".......", "......."}},
        {"corner keeps the quarter inside",
         3,
         0,
         0,
         {".......", ".......", ".......", ".......", "###....", "###....", "###...."}},
        {"centre off the canvas",
         3,
         -2,
         8,
         {"#......", ".......", ".......", ".......", ".......", ".......", "......."}},
    };
    for (const auto& c : cases) {
        TestCanvas canvas(7, 7, kWhite);
        const TestCanvas before = canvas;
        DrawCircle(canvas.View(), Brush(c.size), c.x, c.y);
        EXPECT_EQ(canvas.Changed(before), c.expected) << c.name;
    }
}

// Each stamp moves a channel half of the way to the paint and cuts off the fraction: 0 becomes
// 127.5, stored as 127, then 191, then 223. At 254 half of the way is 254.5, cut back to 254, so
// red stalls one short of 255. Going down, the same cut takes 1 through 0.5 to 0.
TEST(DrawCircle, DefaultBlendApproachesThePaintByHalves) {
    TestCanvas canvas(1, 1, Color32{0, 1, 0, 255});
    const std::vector<int> expectedRed = {127, 191, 223, 239, 247, 251, 253, 254, 254, 254};
    std::vector<int> red;
    for (size_t i = 0; i < expectedRed.size(); ++i) {
        DrawCircle(canvas.View(), Brush(1, true), 0, 0);
        red.push_back(canvas.At(0, 0).r);
        EXPECT_EQ(canvas.At(0, 0).g, 0) << "a channel falling from 1 reaches 0";
    }
    EXPECT_EQ(red, expectedRed);

    // Red already equals the paint and stays at 255; green and blue fall from 255 to 127.5, stored
    // as 127.
    TestCanvas white(1, 1, kWhite);
    DrawCircle(white.View(), Brush(1, true), 0, 0);
    EXPECT_EQ(white.At(0, 0), (Color32{255, 127, 127, 255}));
}

// The paint's alpha scales the step and is not written to the canvas, which keeps its 77. With t =
// 0.392, red goes from 255 to 255 - 245 x 0.392 = 158.9, stored as 158.
TEST(DrawCircle, TranslucentPaintMovesColourByItsAlphaAndKeepsCanvasAlpha) {
    TestCanvas canvas(1, 1, Color32{255, 255, 255, 77});
    BrushSettings b = Brush(1, true);
    b.paintColor = {10, 20, 30, 200};
    DrawCircle(canvas.View(), b, 0, 0);
    // t = 0.5 x 200 / 255 = 0.39215687
    EXPECT_EQ(canvas.At(0, 0), (Color32{158, 162, 166, 77}));
}

// Strength 2 has to act as 1 and give the plain paint colour, and -1 has to act as 0 and leave the
// canvas white. Without the clamp the blend would run past the paint or away from it.
TEST(DrawCircle, StrengthIsClampedToZeroToOne) {
    struct Case {
        float strength;
        Color32 expected;
    } cases[] = {{2.0f, kRed}, {-1.0f, kWhite}, {1.0f, kRed}};
    for (const auto& c : cases) {
        TestCanvas canvas(1, 1, kWhite);
        BrushSettings b = Brush(1, true);
        b.brushAlphaStrength = c.strength;
        DrawCircle(canvas.View(), b, 0, 0);
        EXPECT_EQ(canvas.At(0, 0), c.expected) << c.strength;
    }
}

// The brush reaches the whole 5x2 canvas, the farthest pixel giving 4 + 1 < 25, so each gap in the
// result comes from the mask. The pixel marked 2 must stay unpainted too: the rule is equal to
// one, not merely non-zero. Both blend modes have to obey it.
TEST(DrawCircle, AreaLockPaintsOnlyPixelsWhoseLockByteIsOne) {
    for (bool additive : {true, false}) {
        TestCanvas canvas(5, 2, kWhite);
        const TestCanvas before = canvas;
        const auto lock = testing::LockMask({"11111", "10211"});
        BrushSettings b = Brush(5, additive);
        b.useLockArea = true;
        b.lockMaskPixels = lock;
        DrawCircle(canvas.View(), b, 2, 0);
        EXPECT_EQ(canvas.Changed(before), (std::vector<std::string>{"#####", "#..##"})) << additive;
    }
}

TEST(DrawCircle, AreaLockWithoutAMaskPaintsNothing) {
    // The second half of this test provokes an error line, so it is kept off the test output.
    // Clearing the log keeps lines of earlier tests out of the checks.
    Log::SetStderr(false);
    Log::Clear();
    TestCanvas canvas(4, 4, kWhite);
    const TestCanvas before = canvas;
    BrushSettings b = Brush(3, true);
    b.useLockArea = true;
    DrawCircle(canvas.View(), b, 1, 1);
    EXPECT_EQ(canvas.pixels, before.pixels);
    EXPECT_TRUE(Log::Entries().empty()) << "no mask yet is the normal state before a stroke start";

    // The mask holds four bytes per pixel, as the canvas does, so 4x4 pixels need 64 bytes. Eight
    // are too few, and unlike an absent mask this is reported as an error.
    const std::vector<uint8_t> shortMask(8, 1);
    b.lockMaskPixels = shortMask;
    DrawCircle(canvas.View(), b, 1, 1);
    EXPECT_EQ(canvas.pixels, before.pixels);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "lock mask of 8 bytes"));
}

TEST(DrawCircle, HugeRadiusPaintsTheClippedDiscWithoutOverflow) {
    // 4 r^2 overflows a 32-bit int from r = 23171 on; the stamp still covers exactly the disc.
    struct Case {
        // The first two discs cover the whole canvas. The third ends inside it: on row 0 the pixel
        // at x = 99 is 40099 away and painted, while x = 100 is exactly 40100 away and is not. The
        // last one misses by a single pixel, since x = 0 lies 2147483648 from the centre, one more
        // than the radius, a distance that no longer fits in an int.
        int size, x, y;
    } cases[] = {{23171, 111, 218}, {INT_MAX, 111, 218}, {40100, -40000, 0}, {INT_MAX, INT_MIN, 0}};
    for (const auto& c : cases) {
        TestCanvas canvas(222, 436, kWhite);
        DrawCircle(canvas.View(), Brush(c.size), c.x, c.y);
        int64_t wrong = 0;
        for (int y = 0; y < canvas.height; ++y) {
            for (int x = 0; x < canvas.width; ++x) {
                // The check must not overflow either, so both operands are widened before they are
                // subtracted. The squares stay near 2^62 and fit in 64 bits.
                const int64_t dx = int64_t(x) - c.x, dy = int64_t(y) - c.y, r = c.size;
                const bool inside = dx * dx + dy * dy < r * r;
                // Differences are counted, so a broken disc gives one failure per case instead of
                // one for each of its pixels.
                wrong += (canvas.At(x, y) == kRed) != inside;
            }
        }
        EXPECT_EQ(wrong, 0) << c.size << " at " << c.x << ", " << c.y;
    }
}

TEST(DrawCircle, InvalidCanvasIsLoggedAndLeftAlone) {
    Log::SetStderr(false);
    Log::Clear();
    // A 4x4 canvas needs 64 bytes. The ten here are filled with 7 so that a stray write would
    // show.
    std::vector<uint8_t> small(10, 7);
    DrawCircle(Canvas{small, 4, 4}, Brush(2), 1, 1);
    EXPECT_EQ(small, std::vector<uint8_t>(10, 7));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "DrawCircle"));
}

// The fast stamp (row spans, eight pixels at a time, masked tails) against the candidate loop,
// over random canvases, sizes, colours, strengths, locks and centres partly off the canvas.
TEST(DrawCircle, SameBytesAsThePlainCandidateLoop) {
    std::mt19937 rng(20240611);
    // Widths such as 222, 13, 9 and 1 are not multiples of eight, so rows that run to the edge
    // leave a tail, and the smallest canvases cannot fill a group of eight at all.
    const std::pair<int, int> sizes[] = {{222, 436}, {13, 9}, {1, 1}, {40, 3}, {9, 40}};
    const float strengths[] = {0.5f, 0.25f, 1.0f, 1.5f, -0.5f, 0.3f, 0.77f};
    for (auto [w, h] : sizes) {
        std::vector<uint8_t> fast(size_t(w) * h * 4);
        for (auto& v : fast) v = static_cast<uint8_t>(rng());
        std::vector<uint8_t> plain = fast;
        std::vector<uint8_t> lock(fast.size());
        // Only the first of a pixel's four lock bytes is set, to 0, 1 or 2; the other three stay
        // 0. Reading the wrong byte would therefore lock everything.
        for (size_t i = 0; i < lock.size(); i += 4) lock[i] = static_cast<uint8_t>(rng() % 3);
        for (int stamp = 0; stamp < 150; ++stamp) {
            BrushSettings b;
            // Sizes run from -2 to 69, so empty stamps are part of the mix.
            b.brushSize = static_cast<int>(rng() % 72) - 2;
            const uint8_t alphas[] = {255, 200, 0, static_cast<uint8_t>(rng())};
            b.paintColor = {static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()),
                            static_cast<uint8_t>(rng()), alphas[rng() % 4]};
            b.brushAlphaStrength = strengths[rng() % 7];
            b.useAdditiveColors = rng() % 4 != 0;
            b.useLockArea = rng() % 3 == 0;
            b.lockMaskPixels = lock;
            // Centres lie up to 40 pixels before the canvas and 39 past its last pixel on each
            // axis, so stamps get clipped on every side or miss altogether.
            const int x = static_cast<int>(rng() % (w + 80)) - 40,
                      y = static_cast<int>(rng() % (h + 80)) - 40;
            DrawCircle(Canvas{fast, w, h}, b, x, y);
            reference::DrawCircle(plain, w, h, b, x, y);
            ASSERT_EQ(fast, plain) << w << "x" << h << " stamp " << stamp << " r " << b.brushSize << " at "
                                   << x << ", " << y;
        }
    }
}

struct WalkCase {
    const char* name;
    Vector2 start, end;
    int brushSize;
    std::vector<CanvasPixel> expected;
};

// Both ends count when the step lands on them: 5 to 95 by 6 gives 16 pixels. A negative step walks
// down to the end value. The step must not be 0, or a loop that has begun would not finish.
std::vector<CanvasPixel> EveryNth(int from, int to, int step, int y) {
    std::vector<CanvasPixel> out;
    for (int x = from; step > 0 ? x <= to : x >= to; x += step) out.push_back({x, y});
    return out;
}

// The spacing is half the brush size, and one stamp falls on each spacing + 1 pixels walked. Size
// 10 gives spacing 5, so the sixth pixel, x = 5, is stamped first and then x = 11. Size 24 gives
// 12, hence x = 12, 25 and 38; a line of six pixels ends before the first stamp is due. Float ends
// are cut to whole pixels, so 3.99 stops at 3.
TEST(WalkLine, StampsEverySpacingPlusOnePixelAfterTheStart) {
    const WalkCase cases[] = {
        {"brush 10 along a row", {0, 0}, {99, 0}, 10, EveryNth(5, 95, 6, 0)},
        {"the same row backwards", {99, 0}, {0, 0}, 10, EveryNth(94, 4, -6, 0)},
        {"steep line, brush 2", {0, 0}, {2, 5}, 2, {{0, 1}, {1, 3}, {2, 5}}},
        {"spacing 0 stamps every pixel, the start too", {2, 2}, {5, 5}, 1, {{2, 2}, {3, 3}, {4, 4}, {5, 5}}},
        {"negative size stamps every pixel", {0.9f, 0.9f}, {3.99f, 0}, -4, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"shorter than the spacing stamps nothing", {0, 0}, {5, 0}, 24, {}},
        {"brush 24 stamps the 13th pixel", {0, 0}, {39, 0}, 24, {{12, 0}, {25, 0}, {38, 0}}},
    };
    for (const auto& c : cases) {
        std::vector<CanvasPixel> stamps;
        WalkLine(c.start, c.end, c.brushSize, kAnywhere, [&](int x, int y) { stamps.push_back({x, y}); });
        EXPECT_EQ(stamps, c.expected) << c.name;
    }
}

// The reference walk knows no box, so it takes every step and the stamps outside the box are
// dropped afterwards. WalkLine must give the same list in the same order, which also shows that
// skipping ahead to the box does not shift the spacing.
std::vector<CanvasPixel> StepByStep(Vector2 start, Vector2 end, int brushSize, const StampBox& box) {
    std::vector<CanvasPixel> out;
    reference::WalkLine(start, end, brushSize, [&](int x, int y) {
        if (box.Contains(x, y)) out.push_back({x, y});
    });
    return out;
}

TEST(WalkLine, PlacesTheStampsOfTheStepByStepWalkWithoutTakingTheSteps) {
    // Every slope and direction, ties on the diagonals, and lines that cross, graze or miss a box.
    std::mt19937 rng(11);
    const StampBox boxes[] = {kAnywhere, DiscReach(12, 222, 436), DiscReach(1, 5, 3), {40, 40, -5, 500}};
    for (int i = 0; i < 3000; ++i) {
        // Coordinates run from -span/2 up to 1.5 x span, for example -30 to 90 for the short
        // lines. The three spans mix short lines with ones that lie mostly outside the bounded
        // boxes.
        const float span = i % 3 == 0 ? 60.0f : i % 3 == 1 ? 700.0f : 5000.0f;
        auto coordinate = [&] { return static_cast<float>(rng() % 10000) / 10000.0f * 2 * span - span / 2; };
        const Vector2 start{coordinate(), coordinate()};
        Vector2 end{coordinate(), coordinate()};
        // Both axes now change by the same amount, apart from float rounding, so neither clearly
        // leads the walk.
        if (i % 7 == 0) end = {start.x + (end.y - start.y), end.y};  // a diagonal
        const int brushSize = static_cast<int>(rng() % 40) - 3;
        for (const StampBox& box : boxes) {
            std::vector<CanvasPixel> stamps;
            WalkLine(start, end, brushSize, box, [&](int x, int y) { stamps.push_back({x, y}); });
            ASSERT_EQ(stamps, StepByStep(start, end, brushSize, box))
                << "line " << i << " from " << start.x << ", " << start.y << " to " << end.x << ", " << end.y
                << " brush " << brushSize;
        }
    }
}

// The first line walks about 300,000 pixels with a stamp on every 13th, yet only those near the
// 222 pixel wide canvas can mark it. Leaving out the rest must not change a byte.
TEST(DrawLine, AFarPointPaintsWhatTheFullWalkPaints) {
    // Lines to points far off the canvas, whose walks are much longer than the canvas.
    struct Case {
        const char* name;
        Vector2 from, to;
        int brushSize;
    } cases[] = {
        {"far right", {100, 200}, {3e5f, 230}, 24},
        {"far left and down", {20, 400}, {-2e5f, -9e4f}, 12},
        {"steep, far up", {200, 10}, {260, 4e5f}, 7},
        {"both ends off the canvas, crossing it", {-1e5f, -1e5f}, {1e5f, 1.2e5f}, 30},
        {"both ends off the canvas, missing it", {-1e5f, 500}, {1e5f, 900}, 24},
        {"grazing a corner", {-300, 120}, {120, -300}, 40},
    };
    for (const Case& c : cases) {
        BrushSettings b;
        b.brushSize = c.brushSize;
        TestCanvas fast(222, 436, kWhite);
        std::vector<uint8_t> plain = fast.pixels;
        DrawLine(fast.View(), b, c.from, c.to);
        reference::DrawLine(plain, 222, 436, b, c.from, c.to);
        EXPECT_EQ(fast.pixels, plain) << c.name;
    }
}

TEST(DrawLine, SameBytesAsThePlainLineOfStamps) {
    std::mt19937 rng(7);
    TestCanvas fast(222, 436, kWhite);
    std::vector<uint8_t> plain = fast.pixels;
    for (int i = 0; i < 60; ++i) {
        BrushSettings b;
        b.brushSize = 1 + static_cast<int>(rng() % 40);
        b.paintColor = {static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()),
                        255};
        // Points reach 239.9 by 449.9 in tenths of a pixel, a little past the canvas, so
        // fractional ends and clipped stamps both occur.
        const Vector2 from{float(rng() % 2400) / 10.0f, float(rng() % 4500) / 10.0f};
        const Vector2 to{float(rng() % 2400) / 10.0f, float(rng() % 4500) / 10.0f};
        DrawLine(fast.View(), b, from, to);
        reference::DrawLine(plain, 222, 436, b, from, to);
        ASSERT_EQ(fast.pixels, plain) << "line " << i;
    }
}

}  // namespace
}  // namespace zd::paint
