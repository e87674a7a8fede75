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
    // Each pixel of the disc is visited once and pixels do not depend on each other, so row spans
    // give the same bytes as the candidate loop in any order. Spans go to the blend in batches so
    // its per-stamp set-up is paid once per batch, not once per row.
    const RowBlend blend = MakeRoundBlend(brush.paintColor, brush.brushAlphaStrength);
    constexpr int kBatch = 128;
    PixelRun runs[kBatch];
    int n = 0;
    auto flush = [&] {
        if (brush.useAdditiveColors) {
            BlendRuns(canvas.pixels.data(), lock, runs, n, blend);
        } else {
            CopyRuns(canvas.pixels.data(), lock, runs, n, brush.paintColor);
        }
        n = 0;
    };
    ForEachDiscRow(x, y, brush.brushSize, canvas.width, canvas.height, [&](DiscRow r) {
        runs[n++] = PixelRun{canvas.IndexOf(r.x0, r.y), r.x1 - r.x0 + 1};
        if (n == kBatch) flush();
    });
    if (n > 0) flush();
}

void DrawLine(Canvas canvas, const BrushSettings& brush, Vector2 start, Vector2 end) {
    // A disc farther than its radius from the canvas paints nothing, so those stamps are skipped.
    WalkLine(start, end, brush.brushSize, DiscReach(brush.brushSize, canvas.width, canvas.height),
             [&](int x, int y) { DrawCircle(canvas, brush, x, y); });
}

}  // namespace zd::paint
