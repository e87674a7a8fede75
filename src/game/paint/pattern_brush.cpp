/*
 * Copies a tiling picture onto the canvas in round stamps, singly or along a line. The reader
 * stores the picture column by column, and the stamp's index arithmetic relies on that order.
 * Along each row of the disc the stamp skips pixels the lock mask excludes, wraps the canvas
 * position into the picture and copies four bytes.
 */
#include "game/paint/pattern_brush.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "game/paint/disc_rows.h"
#include "game/paint/line_walk.h"

namespace zd::paint {

CustomPattern ReadCurrentCustomPattern(const PixelSource& picture, int width, int height) {
    CustomPattern out;
    out.customPatternWidth = width;
    out.customPatternHeight = height;
    out.patternBrushBytes = ReadPictureBytes(picture, width, height, PixelOrder::Columns);
    return out;
}

float Repeat(float t, float length) {
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

void DrawPatternCircle(Canvas canvas, const BrushSettings& brush, const CustomPattern& pattern, int x,
                       int y) {
    if (brush.useAdditiveColors || brush.brushSize <= 0) return;
    const size_t length = pattern.patternBrushBytes.size();
    if (pattern.customPatternWidth <= 0 || length < 4) return;
    if (!CheckCanvas(canvas, "DrawPatternCircle")) return;
    const uint8_t* lock = nullptr;
    if (!ResolveLockMask(brush, canvas, lock)) return;
    const auto w = static_cast<float>(pattern.customPatternWidth);
    const auto len = static_cast<float>(length);
    // The copy takes four bytes, so in a 256-byte pattern the last usable offset is 252.
    const int64_t lastPixel = static_cast<int64_t>(length) - 4;
    ForEachDiscRow(x, y, brush.brushSize, canvas.width, canvas.height, [&](DiscRow r) {
        const float yy = Repeat(static_cast<float>(r.y), w);
        for (int px = r.x0; px <= r.x1; ++px) {
            const size_t p = canvas.IndexOf(px, r.y);
            // The mask is indexed by the pixel's byte offset, the same p the copy uses, and only
            // an entry of 1 lets the pixel change.
            if (lock && lock[p] != 1) continue;
            const float xx = Repeat(static_cast<float>(px), w);
            // With an 8 x 8 pattern, canvas pixel (10, 3) gives xx = 2, yy = 3 and i = (3 + 2 x 8)
            // x 4 = 76, the start of pattern pixel (2, 3).
            int64_t i = TruncateToInt(Repeat((yy + xx * w) * 4.0f, len));
            // Guard for very large patterns only; for the others i is already a pixel start.
            if (i > lastPixel) i = lastPixel;
            i -= i % 4;
            std::memcpy(canvas.pixels.data() + p, pattern.patternBrushBytes.data() + i, 4);
        }
    });
}

void DrawLineWithPattern(Canvas canvas, const BrushSettings& brush, const CustomPattern& pattern,
                         Vector2 start, Vector2 end) {
    // The pattern stamp is the round brush's disc: one that cannot reach the canvas is skipped.
    WalkLine(start, end, brush.brushSize, DiscReach(brush.brushSize, canvas.width, canvas.height),
             [&](int x, int y) { DrawPatternCircle(canvas, brush, pattern, x, y); });
}

}  // namespace zd::paint
