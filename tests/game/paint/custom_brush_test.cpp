/*
 * Checks reading a brush into bytes and stamping it on a canvas, once or along a line. Reading
 * ties a brush to a canvas size by storing the limits that later clamp its position, so the tests
 * also stamp brushes on canvases they were not read for. Most stamps are compared with an
 * untouched copy of the canvas, either pixel by pixel or as the bounds of what changed. Far lines
 * are compared with a reference walk that stamps at every step.
 */
#include "game/paint/custom_brush.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../../../bench/paint_reference.h"
#include "game/paint/paint_fixture.h"
#include "platform/log.h"

namespace zd::paint {
namespace {

using testing::kWhite;
using testing::TestCanvas;

// A brush of one opaque colour, read for the canvas it will stamp on.
CustomBrush SolidBrush(int w, int h, Color32 c, int texWidth, int texHeight) {
    std::vector<uint8_t> bytes(size_t(w) * h * 4);
    for (size_t i = 0; i < bytes.size(); i += 4) std::memcpy(&bytes[i], &c, 4);
    return ReadCurrentCustomBrush(SourceFromBytes(bytes, w, h), w, h, texWidth, texHeight);
}

// With blending off the brush colour lands unchanged, so the changed pixels give the exact shape
// of the stamp.
BrushSettings Copying() {
    BrushSettings b;
    b.useAdditiveColors = false;
    return b;
}

// The painted rectangle as (x0, y0, x1, y1), inclusive; (-1, -1, -1, -1) when nothing changed.
std::array<int, 4> PaintedBox(const TestCanvas& canvas, const TestCanvas& before) {
    std::array<int, 4> box{-1, -1, -1, -1};
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
            // A pixel painted in the colour it already had counts as unpainted, so brushes used
            // with this must differ from the background.
            if (canvas.At(x, y) == before.At(x, y)) continue;
            // The first changed pixel seeds the box; otherwise the minimums would stay at -1.
            if (box[0] < 0) box = {x, y, x, y};
            box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
        }
    }
    return box;
}

TEST(DrawCustomBrush, StartIsClampedToTheCanvasAndNeverReachesRowZero) {
    struct Case {
        int px, py;
        std::array<int, 4> box;
    } cases[] = {
        {5, 5, {0, 1, 31, 32}},           // the 32 x 32 brush at (5, 5) starts at (0, 1)
        {100, 200, {84, 184, 115, 215}},  // half the width off both axes
        {100, 0, {84, 1, 115, 32}},
        {220, 434, {190, 404, 221, 435}},  // canvas size minus brush size
    };
    // The start is the point minus 16, half the brush width: (100, 200) gives (84, 184). For (5,
    // 5) it would be -11 on both axes and is raised to 0 across and 1 upward. For (220, 434) it
    // would be (204, 418) and is cut to 222 - 32 = 190 and 436 - 32 = 404.
    const CustomBrush brush = SolidBrush(32, 32, {9, 8, 7, 255}, 222, 436);
    for (const auto& c : cases) {
        TestCanvas canvas(222, 436, kWhite);
        const TestCanvas before = canvas;
        DrawCustomBrush(canvas.View(), Copying(), brush, c.px, c.py);
        EXPECT_EQ(PaintedBox(canvas, before), c.box) << c.px << ", " << c.py;
    }
}

TEST(DrawCustomBrush, BlendsByBrushAlphaOrPaintAlphaOrCopies) {
    struct Case {
        const char* name;
        bool brushAlpha, additive;
        uint8_t brushA, paintA;
        Color32 expected;
    } cases[] = {
        // Brush alpha is used as 0..255, so strength 0.5 reaches a full copy from alpha 2 on.
        {"alpha 1 blends halfway", true, true, 1, 255, {132, 137, 142, 128}},
        {"alpha 2 copies", true, true, 2, 255, {10, 20, 30, 2}},
        {"paint alpha 255 weighs 0.5", false, true, 255, 255, {132, 137, 142, 255}},
        {"paint alpha 200 weighs 0.39", false, true, 255, 200, {158, 162, 166, 255}},
        {"no blending copies", true, false, 90, 255, {10, 20, 30, 90}},
        {"alpha 0 is skipped", false, false, 0, 255, kWhite},
    };
    // Worked case: paint alpha 200 weighs 200 / 255 x 0.5 = 0.392, so red becomes 255 - 245 x
    // 0.392 = 158.9, truncated to 158. Only blending by brush alpha changes the canvas alpha: 255
    // halfway to 1 gives 128.
    for (const auto& c : cases) {
        TestCanvas canvas(3, 3, kWhite);
        BrushSettings b;
        b.useCustomBrushAlpha = c.brushAlpha;
        b.useAdditiveColors = c.additive;
        b.paintColor = {0, 0, 0, c.paintA};
        // A 1 x 1 brush has a half width of 0, so it lands on the point itself. Row 1 is used
        // because a stamp never starts at row 0.
        DrawCustomBrush(canvas.View(), b, SolidBrush(1, 1, {10, 20, 30, c.brushA}, 3, 3), 1, 1);
        EXPECT_EQ(canvas.At(1, 1), c.expected) << c.name;
    }
}

TEST(DrawCustomBrush, UnreadBrushStampsNothing) {
    TestCanvas canvas(8, 8, kWhite);
    const auto before = canvas.pixels;
    DrawCustomBrush(canvas.View(), Copying(), CustomBrush{}, 4, 4);
    EXPECT_EQ(canvas.pixels, before);
}

TEST(DrawCustomBrush, OversizeOrStaleBrushIsClippedToTheCanvas) {
    // A brush larger than the canvas, and one read for a larger canvas than it stamps on: the
    // start clamps can put the stamp partly or wholly outside; those pixels are never written.
    struct Case {
        const char* name;
        CustomBrush brush;
        int px, py;
        std::array<int, 4> box;
    } cases[] = {
        {"40 x 40 on 30 x 20", SolidBrush(40, 40, {1, 2, 3, 255}, 30, 20), 15, 10, {0, 1, 29, 19}},
        {"40 x 40 at the far corner", SolidBrush(40, 40, {1, 2, 3, 255}, 30, 20), 29, 19, {0, 1, 29, 19}},
        {"read for 222 x 436", SolidBrush(8, 8, {1, 2, 3, 255}, 222, 436), 29, 19, {-1, -1, -1, -1}},
    };
    // The 40 x 40 brush has negative limits, 30 - 40 = -10 and 20 - 40 = -20, yet row 0 stays
    // unpainted. The stale brush carries 222 - 8 = 214 and 436 - 8 = 428. A start at (25, 15)
    // would still have painted a corner, so the empty box shows that those limits were used and
    // put the whole stamp outside.
    for (const auto& c : cases) {
        TestCanvas canvas(30, 20, kWhite);
        const TestCanvas before = canvas;
        DrawCustomBrush(canvas.View(), Copying(), c.brush, c.px, c.py);
        EXPECT_EQ(PaintedBox(canvas, before), c.box) << c.name;
    }
}

TEST(DrawCustomBrush, ShortBufferIsLogged) {
    Log::SetStderr(false);
    Log::Clear();
    CustomBrush brush = SolidBrush(4, 4, {1, 2, 3, 255}, 10, 10);
    // The size fields still say 4 x 4, which needs 64 bytes, so stamping by size alone would read
    // past the end.
    brush.customBrushBytes.resize(10);
    TestCanvas canvas(10, 10, kWhite);
    const auto before = canvas.pixels;
    DrawCustomBrush(canvas.View(), Copying(), brush, 5, 5);
    EXPECT_EQ(canvas.pixels, before);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "custom brush of 4 x 4"));
}

TEST(DrawLineWithBrush, StampsAlongTheSharedWalk) {
    TestCanvas canvas(100, 8, kWhite);
    const TestCanvas before = canvas;
    BrushSettings b = Copying();
    b.brushSize = 10;
    // With a brush of one pixel each mark in the row is one stamp, which makes the spacing of the
    // walk readable.
    DrawLineWithBrush(canvas.View(), b, SolidBrush(1, 1, {1, 2, 3, 255}, 100, 8), {0, 5}, {99, 5});
    std::string row;
    for (int x = 0; x < 100; ++x) row += canvas.At(x, 5) == before.At(x, 5) ? '.' : '#';
    std::string expected(100, '.');
    // For brushSize 10 the stamps fall on 5, 11, 17 and so on up to 95, six pixels apart and short
    // of both ends.
    for (int x = 5; x <= 95; x += 6) expected[x] = '#';
    EXPECT_EQ(row, expected);
}

// A brush whose alpha and colour vary, so blends depend on where each pixel lands.
CustomBrush GradientBrush(int w, int h, int texWidth, int texHeight) {
    std::vector<uint8_t> bytes(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Where x + y is a multiple of 5 the alpha is 0, which leaves holes in the stamp.
            // Elsewhere it varies: x = 2, y = 1 gives 62 + 7 = 69. Colours wrap on wide brushes,
            // so x = 16 gives 272, stored as 16.
            const uint8_t px[4] = {uint8_t(x * 17), uint8_t(y * 29), uint8_t(90 + x + y),
                                   uint8_t((x + y) % 5 == 0 ? 0 : (x * 31 + y * 7) % 256)};
            std::memcpy(&bytes[(size_t(y) * w + x) * 4], px, 4);
        }
    return ReadCurrentCustomBrush(SourceFromBytes(bytes, w, h), w, h, texWidth, texHeight);
}

TEST(DrawLineWithBrush, AFarPointPaintsWhatStampingEveryPixelOfTheWalkPaints) {
    // The clamp keeps far stamps on the canvas edge, so they all paint; the line must give the
    // bytes of stamping each one in turn.
    struct Case {
        const char* name;
        Vector2 from, to;
        int brushSize;
        bool additive, brushAlpha;
        int brushW, brushH, readForW, readForH;
    } cases[] = {
        {"far right, brush alpha", {100, 200}, {2e5f, 260}, 6, true, true, 12, 9, 222, 436},
        {"far left, paint alpha", {50, 20}, {-1.5e5f, 300}, 4, true, false, 16, 16, 222, 436},
        {"far up and right, copied", {10, 10}, {9e4f, 1.1e5f}, 3, false, true, 8, 20, 222, 436},
        {"both ends off, paint alpha", {-8e4f, -3e4f}, {8e4f, 6e4f}, 2, true, false, 10, 10, 222, 436},
        {"brush read for a smaller canvas", {5, 5}, {1e5f, 3e4f}, 4, true, false, 12, 12, 100, 90},
        {"brush larger than the canvas", {5, 5}, {-4e4f, 7e4f}, 8, true, false, 240, 30, 222, 436},
    };
    for (const Case& c : cases) {
        BrushSettings b;
        b.brushSize = c.brushSize;
        b.useAdditiveColors = c.additive;
        b.useCustomBrushAlpha = c.brushAlpha;
        // Brush alpha counts from 0 to 255, so 0.004 gives weights from 0 up to about 1. In the
        // paint-alpha cases the paint alpha of 255 makes the weight 0.3 everywhere.
        b.brushAlphaStrength = c.brushAlpha ? 0.004f : 0.3f;  // slow blends: many stamps until settled
        b.paintColor = {200, 10, 10, 255};
        const CustomBrush brush = GradientBrush(c.brushW, c.brushH, c.readForW, c.readForH);
        TestCanvas line(222, 436, kWhite), stamped(222, 436, kWhite);
        DrawLineWithBrush(line.View(), b, brush, c.from, c.to);
        // The reference stamps at each step with the same brush and settings. Blending depends on
        // how often a pixel is hit, so a line that skips stamps may do so only once they no longer
        // change any byte.
        reference::WalkLine(c.from, c.to, c.brushSize,
                            [&](int x, int y) { DrawCustomBrush(stamped.View(), b, brush, x, y); });
        EXPECT_EQ(line.pixels, stamped.pixels) << c.name;
        // Two untouched canvases would be equal as well, so this makes sure that something was
        // painted.
        EXPECT_NE(line.pixels, TestCanvas(222, 436, kWhite).pixels) << c.name;
    }
}

TEST(ReadCurrentCustomBrush, StoresRowsFromRowZeroAndTheClampFields) {
    const CustomBrush brush = ReadCurrentCustomBrush(
        [](int x, int y) {
            // Red carries x and green carries y, so the stored bytes reveal the order in which the
            // pixels were read.
            return Color{x / 255.0f, y / 255.0f, 1, 1};
        },
        3, 2, 222, 436);
    EXPECT_EQ(brush.customBrushWidth, 3);
    EXPECT_EQ(brush.customBrushHeight, 2);
    // Integer division: half of 3 is 1.
    EXPECT_EQ(brush.customBrushWidthHalf, 1);
    EXPECT_EQ(brush.texWidthMinusCustomBrushWidth, 219);
    EXPECT_EQ(brush.texHeightMinusCustomBrushHeight, 434);
    const std::vector<uint8_t> expected = {0, 0, 255, 255, 1, 0, 255, 255, 2, 0, 255, 255,
                                           0, 1, 255, 255, 1, 1, 255, 255, 2, 1, 255, 255};
    EXPECT_EQ(brush.customBrushBytes, expected);
}

TEST(ReadCurrentCustomBrush, ByteToFloatToByteKeepsEveryByte) {
    // The engine hands out byte / 255 floats; float x 255 truncated must give the byte back, or
    // every brush would lose a shade on reading.
    std::vector<uint8_t> bytes(256 * 4);
    // Each channel runs through all 256 values in a different order. The last one does too,
    // because multiplying by an odd number modulo 256 repeats no value.
    for (int i = 0; i < 256; ++i) {
        bytes[i * 4] = static_cast<uint8_t>(i);
        bytes[i * 4 + 1] = static_cast<uint8_t>(255 - i);
        bytes[i * 4 + 2] = static_cast<uint8_t>(i ^ 0x5A);
        bytes[i * 4 + 3] = static_cast<uint8_t>(i * 7);
    }
    EXPECT_EQ(ReadCurrentCustomBrush(SourceFromBytes(bytes, 256, 1), 256, 1, 222, 436).customBrushBytes,
              bytes);
}

TEST(ChannelToByte, TruncatesAndClampsOddValues) {
    // 0.999 x 255 = 254.7 gives 254 and 0.5 x 255 = 127.5 gives 127, so nothing is rounded up. NaN
    // becomes 0.
    const std::pair<float, int> cases[] = {{0.999f, 254}, {1.0f, 255}, {0.5f, 127}, {-0.5f, 0},
                                           {1.5f, 255},   {NAN, 0},    {0.0f, 0}};
    for (auto [in, out] : cases) EXPECT_EQ(ChannelToByte(in), out) << in;
}

}  // namespace
}  // namespace zd::paint
