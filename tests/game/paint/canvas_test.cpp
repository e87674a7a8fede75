/*
 * Checks how a float position becomes a canvas pixel and how a pixel is written by coordinates or
 * by byte index. Tiny canvases and exact expected values make a shifted index or a stray write
 * show up.
 */
#include "game/paint/canvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "game/paint/paint_fixture.h"
#include "platform/log.h"

namespace zd::paint {
namespace {

using testing::kWhite;
using testing::TestCanvas;

TEST(ClampToCanvas, EdgeCoordinatesLandOnTheLastPixel) {
    struct Case {
        Vector2 point;
        CanvasPixel expected;
    } cases[] = {
        {{222.0f, 10.5f}, {221, 10}},  // texture coordinate u = 1
        {{5.0f, 436.0f}, {5, 435}},    // v = 1
        {{221.9f, 435.9f}, {221, 435}}, {{-0.5f, -3.0f}, {0, 0}},
        {{NAN, 1e20f}, {0, 435}},       {{-1e20f, 17.2f}, {0, 17}},
    };
    for (const auto& c : cases) EXPECT_EQ(ClampToCanvas(c.point, 222, 436), c.expected) << c.point.x;
    // An empty canvas has no last pixel, so the result is (0, 0) and not -1.
    EXPECT_EQ(ClampToCanvas(Vector2{5, 5}, 0, 0), (CanvasPixel{0, 0}));
}

TEST(TruncateToInt, TruncatesTowardZeroAndSaturates) {
    // Converting an out-of-range float to int is undefined in C++, hence the saturation.
    // 2147483648 is 2^31, the first float above INT_MAX.
    const std::pair<float, int> cases[] = {{2.9f, 2},        {-2.9f, -2}, {3e9f, INT_MAX},
                                           {-3e9f, INT_MIN}, {NAN, 0},    {2147483648.0f, INT_MAX}};
    for (auto [in, out] : cases) EXPECT_EQ(TruncateToInt(in), out) << in;
}

TEST(DrawPoint, WritesThePaintColourByPixelOrByteIndex) {
    TestCanvas canvas(4, 3, kWhite);
    DrawPoint(canvas.View(), Color32{1, 2, 3, 4}, 3, 2);
    // Row 1, column 2 of a canvas 4 wide, at four bytes per pixel: byte 24.
    DrawPoint(canvas.View(), Color32{5, 6, 7, 8}, int64_t{(4 * 1 + 2) * 4});
    EXPECT_EQ(canvas.At(3, 2), (Color32{1, 2, 3, 4}));
    EXPECT_EQ(canvas.At(2, 1), (Color32{5, 6, 7, 8}));
}

TEST(DrawPoint, OutsideTheCanvasIsLoggedAndNotWritten) {
    Log::SetStderr(false);
    Log::Clear();
    TestCanvas canvas(4, 3, kWhite);
    const auto before = canvas.pixels;
    DrawPoint(canvas.View(), Color32{1, 2, 3, 4}, 4, 0);
    DrawPoint(canvas.View(), Color32{1, 2, 3, 4}, -1, 1);
    // The canvas holds 4 x 3 x 4 = 48 bytes, so 48 is the first index past the end; 6 lies inside
    // but is not a multiple of four.
    DrawPoint(canvas.View(), Color32{1, 2, 3, 4}, int64_t{48});
    DrawPoint(canvas.View(), Color32{1, 2, 3, 4}, int64_t{6});
    EXPECT_EQ(canvas.pixels, before);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "DrawPoint(4, 0) is outside"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "byte index 48 is not a pixel"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "byte index 6 is not a pixel"));
}

}  // namespace
}  // namespace zd::paint
