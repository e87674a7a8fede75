#include "game/paint/custom_brush.h"

#include <cstring>
#include <string>

#include "game/paint/line_walk.h"
#include "game/paint/row_blend.h"
#include "platform/log.h"

namespace zd::paint {
CustomBrush ReadCurrentCustomBrush(const PixelSource& picture, int width, int height, int texWidth,
                                   int texHeight) {
    CustomBrush out;
    out.customBrushWidth = width;
    out.customBrushHeight = height;
    out.customBrushWidthHalf = static_cast<int>(width * 0.5);
    out.texWidthMinusCustomBrushWidth = texWidth - width;
    out.texHeightMinusCustomBrushHeight = texHeight - height;
    out.customBrushBytes = ReadPictureBytes(picture, width, height, PixelOrder::Rows);
    return out;
}

namespace {

// Which clamp a start coordinate took: below the canvas, inside, or against the far side.
enum class Clamp { Low, None, High };

struct BrushStart {
    int64_t x, y;
    // Part of a run's identity: two clamps can give the same start (a brush read for a canvas of
    // another size), and the stamps of one (start, clamp) pair always follow each other.
    Clamp clampX, clampY;
    bool operator==(const BrushStart&) const = default;
};

// Where a stamp around (px, py) starts: half the brush width before the point (for both axes),
// clamped as the stamp rule gives it. 64-bit, so a centre near the int limits cannot overflow.
BrushStart StartOf(const Canvas& canvas, const CustomBrush& picture, int px, int py) {
    BrushStart s{static_cast<int64_t>(px) - picture.customBrushWidthHalf,
                 static_cast<int64_t>(py) - picture.customBrushWidthHalf, Clamp::None, Clamp::None};
    if (s.x < 0) {
        s = {0, s.y, Clamp::Low, s.clampY};
    } else if (s.x + picture.customBrushWidth >= canvas.width) {
        s = {picture.texWidthMinusCustomBrushWidth, s.y, Clamp::High, s.clampY};
    }
    if (s.y < 1) {
        s = {s.x, 1, s.clampX, Clamp::Low};
    } else if (s.y + picture.customBrushHeight >= canvas.height) {
        s = {s.x, picture.texHeightMinusCustomBrushHeight, s.clampX, Clamp::High};
    }
    return s;
}

bool Usable(const Canvas& canvas, const CustomBrush& picture) {
    const int w = picture.customBrushWidth, hb = picture.customBrushHeight;
    if (hb < 1 || w < 1) return false;
    if (!CheckCanvas(canvas, "DrawCustomBrush")) return false;
    if (picture.customBrushBytes.size() < static_cast<size_t>(w) * static_cast<size_t>(hb) * 4) {
        Log::Error("paint: custom brush of " + std::to_string(w) + " x " + std::to_string(hb) +
                   " holds only " + std::to_string(picture.customBrushBytes.size()) +
                   " bytes; nothing drawn");
        return false;
    }
    return true;
}

// One stamp starting at `s`; true when it changed a byte.
bool StampAt(Canvas canvas, const BrushSettings& brush, const CustomBrush& picture, BrushStart s) {
    const int w = picture.customBrushWidth;
    const int hb = picture.customBrushHeight;
    const bool additive = brush.useAdditiveColors;
    // Written as the product then the division, unlike the round brush's strength x (a / 255).
    const float paintWeight =
        ClampWeight(brush.brushAlphaStrength * static_cast<float>(brush.paintColor.a) / 255.0f);
    bool changed = false;
    for (int by = 0; by < hb; ++by) {
        const int64_t cy = s.y + by;
        if (cy < 0 || cy >= canvas.height) continue;
        for (int bx = 0; bx < w; ++bx) {
            const int64_t cx = s.x + bx;
            if (cx < 0 || cx >= canvas.width) continue;
            const uint8_t* b = picture.customBrushBytes.data() + (static_cast<size_t>(w) * by + bx) * 4;
            const uint8_t a = b[3];
            if (a == 0) continue;
            uint8_t* p = canvas.pixels.data() + canvas.IndexOf(static_cast<int>(cx), static_cast<int>(cy));
            uint8_t out[4];
            if (!additive) {
                std::memcpy(out, b, 4);
            } else {
                const float t =
                    brush.useCustomBrushAlpha ? ClampWeight(brush.brushAlphaStrength * a) : paintWeight;
                for (int k = 0; k < 4; ++k) out[k] = LerpChannel(p[k], b[k], t);
            }
            changed = changed || std::memcmp(p, out, 4) != 0;
            std::memcpy(p, out, 4);
        }
    }
    return changed;
}

}  // namespace

void DrawCustomBrush(Canvas canvas, const BrushSettings& brush, const CustomBrush& picture, int px, int py) {
    if (!Usable(canvas, picture)) return;
    StampAt(canvas, brush, picture, StartOf(canvas, picture, px, py));
}

void DrawLineWithBrush(Canvas canvas, const BrushSettings& brush, const CustomBrush& picture, Vector2 start,
                       Vector2 end) {
    if (!Usable(canvas, picture)) return;
    // The start clamp puts every stamp of the line somewhere on the canvas, however far off its
    // centre is, so none can be skipped. But the start moves one way only along the line, so the
    // stamps that share a start (and clamp) follow each other; and a stamp repeated in place moves
    // each byte toward the brush's until the bytes stop changing. Once one of a run changes
    // nothing, the rest of that run would change nothing either. A line billions of pixels long
    // thus costs a few stamps per start position it passes, with the bytes of stamping every one.
    const LineWalk walk(start, end, brush.brushSize);
    const int64_t count = walk.StampCount();
    auto startOf = [&](int64_t j) {
        const CanvasPixel c = walk.Stamp(j);
        return StartOf(canvas, picture, c.x, c.y);
    };
    for (int64_t j = 0; j < count;) {
        const BrushStart s = startOf(j);
        const int64_t runEnd = LastWhere(j, count, [&](int64_t i) { return startOf(i) == s; }) + 1;
        for (; j < runEnd; ++j)
            if (!StampAt(canvas, brush, picture, s)) break;
        j = runEnd;
    }
}

}  // namespace zd::paint
