#include "game/paint/custom_brush.h"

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
    if (width <= 0 || height <= 0 || !picture) return out;
    out.customBrushBytes.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color c = picture(x, y);
            uint8_t* p = out.customBrushBytes.data() + (static_cast<size_t>(width) * y + x) * 4;
            p[0] = ChannelToByte(c.r);
            p[1] = ChannelToByte(c.g);
            p[2] = ChannelToByte(c.b);
            p[3] = ChannelToByte(c.a);
        }
    }
    return out;
}

void DrawCustomBrush(Canvas canvas, const BrushSettings& brush, const CustomBrush& picture, int px, int py) {
    const int w = picture.customBrushWidth;
    const int hb = picture.customBrushHeight;
    // 64-bit: a centre near the int limits must not overflow the start arithmetic.
    int64_t sx = static_cast<int64_t>(px) - picture.customBrushWidthHalf;
    int64_t sy = static_cast<int64_t>(py) - picture.customBrushWidthHalf;
    if (sx < 0) {
        sx = 0;
    } else if (sx + w >= canvas.width) {
        sx = picture.texWidthMinusCustomBrushWidth;
    }
    if (sy < 1) {
        sy = 1;
    } else if (sy + hb >= canvas.height) {
        sy = picture.texHeightMinusCustomBrushHeight;
    }
    if (hb < 1 || w < 1) return;
    if (!CheckCanvas(canvas, "DrawCustomBrush")) return;
    if (picture.customBrushBytes.size() < static_cast<size_t>(w) * static_cast<size_t>(hb) * 4) {
        Log::Error("paint: custom brush of " + std::to_string(w) + " x " + std::to_string(hb) +
                   " holds only " + std::to_string(picture.customBrushBytes.size()) +
                   " bytes; nothing drawn");
        return;
    }
    const bool additive = brush.useAdditiveColors;
    // Written as the product then the division, unlike the round brush's strength x (a / 255).
    const float paintWeight =
        ClampWeight(brush.brushAlphaStrength * static_cast<float>(brush.paintColor.a) / 255.0f);
    for (int by = 0; by < hb; ++by) {
        const int64_t cy = sy + by;
        if (cy < 0 || cy >= canvas.height) continue;
        for (int bx = 0; bx < w; ++bx) {
            const int64_t cx = sx + bx;
            if (cx < 0 || cx >= canvas.width) continue;
            const uint8_t* b = picture.customBrushBytes.data() + (static_cast<size_t>(w) * by + bx) * 4;
            const uint8_t a = b[3];
            if (a == 0) continue;
            uint8_t* p = canvas.pixels.data() + canvas.IndexOf(static_cast<int>(cx), static_cast<int>(cy));
            if (!additive) {
                p[0] = b[0], p[1] = b[1], p[2] = b[2], p[3] = b[3];
                continue;
            }
            const float t =
                brush.useCustomBrushAlpha ? ClampWeight(brush.brushAlphaStrength * a) : paintWeight;
            for (int k = 0; k < 4; ++k) p[k] = LerpChannel(p[k], b[k], t);
        }
    }
}

void DrawLineWithBrush(Canvas canvas, const BrushSettings& brush, const CustomBrush& picture, Vector2 start,
                       Vector2 end) {
    WalkLine(start, end, brush.brushSize,
             [&](int x, int y) { DrawCustomBrush(canvas, brush, picture, x, y); });
}

}  // namespace zd::paint
