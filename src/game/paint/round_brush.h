#pragma once
// The round brush: the stamp the component draws at every touched point in the default draw mode
// (`DrawCircle`) and the line of stamps that closes the gap when a finger moved farther than the
// brush radius in one frame (`DrawLine`).
#include "engine/math.h"
#include "game/paint/brush_settings.h"
#include "game/paint/canvas.h"

namespace zd::paint {

/// One round stamp of radius brush.brushSize centred on canvas pixel (x, y): every offset with
/// dx*dx + dy*dy < r*r, clipped to the canvas, skipping pixels whose lock byte is not 1 when the
/// area lock is on. Additive: R, G, B = lerp(old, paint, strength x a / 255) and A = lerp(old A,
/// paint A, strength) for opaque paint (kept for translucent paint), in single precision,
/// truncated. Otherwise the four bytes are replaced by the paint colour. A radius of 0 or less
/// stamps nothing; any radius is safe (the disc is clipped before it is visited). An invalid
/// canvas is logged and left alone.
void DrawCircle(Canvas canvas, const BrushSettings& brush, int x, int y);

/// Round stamps along the line from `start` to `end` (canvas points) as `WalkLine` places them.
/// Stamps too far off the canvas to reach it are skipped, so a far stroke point costs no more
/// than the part of its line near the canvas.
void DrawLine(Canvas canvas, const BrushSettings& brush, Vector2 start, Vector2 end);

}  // namespace zd::paint
