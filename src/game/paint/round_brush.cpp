#include "game/paint/round_brush.h"

#include "game/paint/disc_rows.h"
#include "game/paint/line_walk.h"
#include "game/paint/row_blend.h"

namespace zd::paint {

void DrawCircle(Canvas canvas, const BrushSettings& brush, int x, int y) {
    if (brush.brushSize <= 0) return;
    if (!CheckCanvas(canvas, "DrawCircle")) return;
    const uint8_t* lock = nullptr;
    if (!ResolveLockMask(brush, canvas, lock)) return;
    uint8_t* base = canvas.pixels.data();
    // Each pixel of the disc is visited once and pixels do not depend on each other, so row spans
    // give the same bytes as the candidate loop in any order.
    if (brush.useAdditiveColors) {
        const RowBlend blend = MakeRoundBlend(brush.paintColor, brush.brushAlphaStrength);
        ForEachDiscRow(x, y, brush.brushSize, canvas.width, canvas.height, [&](DiscRow r) {
            const size_t p = canvas.IndexOf(r.x0, r.y);
            BlendRow(base + p, lock ? lock + p : nullptr, r.x1 - r.x0 + 1, blend);
        });
    } else {
        ForEachDiscRow(x, y, brush.brushSize, canvas.width, canvas.height, [&](DiscRow r) {
            const size_t p = canvas.IndexOf(r.x0, r.y);
            CopyRow(base + p, lock ? lock + p : nullptr, r.x1 - r.x0 + 1, brush.paintColor);
        });
    }
}

void DrawLine(Canvas canvas, const BrushSettings& brush, Vector2 start, Vector2 end) {
    WalkLine(start, end, brush.brushSize, [&](int x, int y) { DrawCircle(canvas, brush, x, y); });
}

}  // namespace zd::paint
