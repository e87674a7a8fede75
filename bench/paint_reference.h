#pragma once
// Plain versions of the painter's kernels, written step by step the slow way (every candidate
// offset of the stamp, a per-pixel float lerp, a breadth-first search with two integer queues).
// The benchmark times the fast kernels against them and both the benchmark and the tests check
// that the two give the same bytes. Nothing in the game uses this file. The kernels are a library
// of their own (paint_reference.cpp), optimised like the game even where the tests are not: one
// test walks a stroke two billion pixels long.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/paint/brush_settings.h"
#include "game/paint/canvas.h"
#include "game/paint/region_search.h"

namespace zd::paint::reference {

float Lerp(float a, float b, float t);

/// The round stamp: test each of the 4 r^2 candidate offsets, clip, lock test, blend or copy.
void DrawCircle(std::vector<uint8_t>& pixels, int texWidth, int texHeight, const BrushSettings& brush, int x,
                int y);

/// The joining line's walk, one pixel at a time: stamp(x, y) on every (brushSize / 2 + 1)-th
/// pixel of the Bresenham line, counting the start pixel as the first. 64-bit steps, with the
/// points truncated and saturated like the painter's, so a far point is slow but well defined.
template <class StampFn>
void WalkLine(Vector2 start, Vector2 end, int brushSize, StampFn&& stamp) {
    int64_t x0 = TruncateToInt(start.x), y0 = TruncateToInt(start.y);
    const int64_t x1 = TruncateToInt(end.x), y1 = TruncateToInt(end.y);
    const int64_t sx = x1 > x0 ? 1 : -1, sy = y1 > y0 ? 1 : -1;
    const int64_t dx = std::llabs(x1 - x0), dy = std::llabs(y1 - y0);
    int64_t err = dx - dy;
    int n = 0;
    const int spacing = brushSize >> 1;
    while (true) {
        n++;
        if (n > spacing) {
            stamp(static_cast<int>(x0), static_cast<int>(y0));
            n = 0;
        }
        if (x0 == x1 && y0 == y1) break;
        const int64_t e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x0 += sx;
        }
        if (e2 < dx) {
            err += dx;
            y0 += sy;
        }
    }
}

/// The joining line of round stamps.
void DrawLine(std::vector<uint8_t>& pixels, int texWidth, int texHeight, const BrushSettings& brush,
              Vector2 start, Vector2 end);

/// The eight region searches as the steps give them: read H, refuse, two queues, visited mask,
/// four neighbours in order, match test, enqueue and act.
void SearchRegion(RegionSearch member, std::vector<uint8_t>& pixels, const std::vector<uint8_t>& maskPixels,
                  std::vector<uint8_t>& lockMaskPixels, int texWidth, int texHeight, const RegionSettings& s,
                  int x, int y);

/// A canvas of irregular patches from a small palette (white, black, the paint colour, greys
/// near and far from white by the threshold boundary, transparent), with scattered single
/// pixels, for comparing the fast and the plain searches. Deterministic for a given seed.
std::vector<uint8_t> PatchCanvas(int width, int height, uint32_t seed, Color32 paint);

}  // namespace zd::paint::reference
