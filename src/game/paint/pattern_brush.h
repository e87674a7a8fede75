#pragma once
// The pattern brush: the round stamp that copies a tiling picture, which the component draws at
// the touched point in the pattern draw mode, its joining line, and the reader that turns the
// selected pattern picture into the byte buffer the stamp reads.
#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "game/paint/brush_settings.h"
#include "game/paint/canvas.h"
#include "game/paint/picture_source.h"

namespace zd::paint {

/// The pattern picture as the stamp reads it, with the painter's field names.
/// `patternBrushBytes` is stored column by column: pixel (x, y) at (x x height + y) x 4.
struct CustomPattern {
    std::vector<uint8_t> patternBrushBytes;
    int customPatternWidth = 0;
    int customPatternHeight = 0;
};

/// Reads a pattern picture of width x height column by column, each channel the float x 255
/// truncated. A non-positive size gives an empty pattern (which stamps nothing). Reporting a
/// missing pattern list is the component's job.
CustomPattern ReadCurrentCustomPattern(const PixelSource& picture, int width, int height);

/// repeat(t, length) = t - floor(t / length) x length, clamped to 0..length, in single precision.
float Repeat(float t, float length);

/// One pattern stamp on the disc of `DrawCircle` (radius brush.brushSize, clipped, lock honoured).
/// With blending on it changes nothing. Otherwise canvas pixel (px, py) takes the four bytes at
/// i = repeat((yy + xx x W) x 4, length) with W = the pattern width, xx = repeat(px, W) and
/// yy = repeat(py, W): the width serves both axes, so a square pattern tiles the canvas from its
/// origin, pixel (px mod W, py mod W).
///
/// Patterns that are not square keep that lookup. With exact arithmetic it always lands on a
/// pixel inside the buffer: for height < width the outer repeat wraps the index around the
/// buffer, for height > width only its first width x width pixels are ever read. Only a pattern
/// so large that (width^2) x 4 passes 2^24 can make single precision land between two pixels or
/// on the end of the buffer; i is then moved down to the start of the pixel it falls in, at most
/// the last pixel. An empty pattern stamps nothing.
void DrawPatternCircle(Canvas canvas, const BrushSettings& brush, const CustomPattern& pattern, int x, int y);

/// Pattern stamps along the line from `start` to `end` as `WalkLine` places them; stamps too
/// far off the canvas to reach it are skipped.
void DrawLineWithPattern(Canvas canvas, const BrushSettings& brush, const CustomPattern& pattern,
                         Vector2 start, Vector2 end);

}  // namespace zd::paint
