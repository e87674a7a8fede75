#pragma once
// The custom brush: the stamp of a brush picture that the component draws at the touched point in
// the custom-brush draw mode, its joining line, and the reader that turns the selected brush
// picture into the byte buffer the stamp reads.
#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "game/paint/brush_settings.h"
#include "game/paint/canvas.h"
#include "game/paint/picture_source.h"

namespace zd::paint {

/// The brush picture as the stamp reads it, with the painter's field names. `customBrushBytes`
/// holds width x height x 4 bytes, R, G, B, A, row by row from the picture's row 0.
struct CustomBrush {
    std::vector<uint8_t> customBrushBytes;
    int customBrushWidth = 0;
    int customBrushHeight = 0;
    int customBrushWidthHalf = 0;
    /// Canvas size minus brush size, fixed when the brush is read.
    int texWidthMinusCustomBrushWidth = 0;
    int texHeightMinusCustomBrushHeight = 0;
};

/// Reads a brush picture of width x height: each channel is the picture's float x 255,
/// truncated. The two differences are taken against the canvas size texWidth x texHeight. A
/// non-positive size gives an empty brush (which stamps nothing).
CustomBrush ReadCurrentCustomBrush(const PixelSource& picture, int width, int height, int texWidth,
                                   int texHeight);

/// One stamp of the brush picture around canvas pixel (px, py). The start is px, py minus half the
/// brush width (for both axes), clamped: x to 0 or to texWidthMinusCustomBrushWidth, y to 1 or to
/// texHeightMinusCustomBrushHeight (the stamp never reaches row 0). Brush pixels of alpha 0 are
/// skipped; the others blend by strength x brush alpha (0..255) or by strength x paint alpha / 255
/// (`useCustomBrushAlpha` off), or are copied when blending is off. The area lock does not apply.
/// A brush that was never read stamps nothing. Pixels that would fall outside the canvas (a brush
/// as large as the canvas, or one read for a canvas of another size) are clipped, never written.
void DrawCustomBrush(Canvas canvas, const BrushSettings& brush, const CustomBrush& picture, int px, int py);

/// Custom brush stamps along the line from `start` to `end` as `WalkLine` places them. Far stamps
/// still paint (the start clamp keeps them on the canvas edge), but stamps that would repeat in
/// place without changing a byte are not put down, so a far point costs a few stamps per start
/// position the line passes.
void DrawLineWithBrush(Canvas canvas, const BrushSettings& brush, const CustomBrush& picture, Vector2 start,
                       Vector2 end);

}  // namespace zd::paint
