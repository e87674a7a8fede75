/*
 * Paints discs and lines of discs on RGBA byte canvases, searches a region outward from a seed
 * pixel, and makes random canvases of coloured patches. DrawLine leaves the pixels to DrawCircle,
 * which it calls at each point WalkLine picks. SearchRegion runs one loop for its members, which
 * differ in the buffer read, the refusal, the match and the action; it marks pixels with the same
 * 1 that DrawCircle looks for in a lock mask.
 */
#include "paint_reference.h"

#include <algorithm>
#include <queue>
#include <random>

namespace zd::paint::reference {

// Clamping t keeps the result between a and b, so it fits a byte. DrawCircle's casts drop the
// fraction: 0 to 255 at t 0.5 is 127.5, stored as 127.
float Lerp(float a, float b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}

void DrawCircle(std::vector<uint8_t>& pixels, int texWidth, int texHeight, const BrushSettings& brush, int x,
                int y) {
    const int r = brush.brushSize;
    const Color32 c = brush.paintColor;
    // A disc whose bounding square misses the canvas has no candidate to paint.
    if (int64_t{x} + r < 0 || int64_t{y} + r < 0 || int64_t{x} - r >= texWidth || int64_t{y} - r >= texHeight)
        return;
    // i numbers a square of 2r by 2r offsets, each from -r to r - 1. Radius 0 gives no candidates,
    // so the divisions by 2r are not reached.
    const int64_t candidates = 4LL * r * r;
    for (int64_t i = 0; i < candidates; ++i) {
        const int dx = static_cast<int>(i % (2 * r)) - r;
        const int dy = static_cast<int>(i / (2 * r)) - r;
        // The strict test leaves out offsets exactly r away: radius 1 paints the centre pixel
        // alone, radius 2 a 3 x 3 block.
        if (!(dx * dx + dy * dy < r * r)) continue;
        const int px = x + dx;
        const int py = y + dy;
        if (px < 0 || py < 0 || px >= texWidth || py >= texHeight) continue;
        const int p = (texWidth * py + px) * 4;
        if (brush.useLockArea && brush.lockMaskPixels[p] != 1) continue;
        if (brush.useAdditiveColors) {
            const float t = brush.brushAlphaStrength * (c.a / 255.0f);
            // Alpha moves only under a fully opaque paint colour; otherwise the canvas keeps its
            // own alpha while the colour channels still blend by t.
            const float tA = c.a == 255 ? brush.brushAlphaStrength : 0.0f;
            pixels[p] = static_cast<uint8_t>(Lerp(pixels[p], c.r, t));
            pixels[p + 1] = static_cast<uint8_t>(Lerp(pixels[p + 1], c.g, t));
            pixels[p + 2] = static_cast<uint8_t>(Lerp(pixels[p + 2], c.b, t));
            pixels[p + 3] = static_cast<uint8_t>(Lerp(pixels[p + 3], c.a, tA));
        } else {
            pixels[p] = c.r;
            pixels[p + 1] = c.g;
            pixels[p + 2] = c.b;
            pixels[p + 3] = c.a;
        }
    }
}

void DrawLine(std::vector<uint8_t>& pixels, int texWidth, int texHeight, const BrushSettings& brush,
              Vector2 start, Vector2 end) {
    // With brushSize 8 the stamps fall on pixels 5, 10, 15 and so on of the walk, so a line of
    // fewer than five pixels draws nothing.
    WalkLine(start, end, brush.brushSize,
             [&](int x, int y) { DrawCircle(pixels, texWidth, texHeight, brush, x, y); });
}

void SearchRegion(RegionSearch member, std::vector<uint8_t>& pixels, const std::vector<uint8_t>& maskPixels,
                  std::vector<uint8_t>& lockMaskPixels, int texWidth, int texHeight, const RegionSettings& s,
                  int x, int y) {
    using RS = RegionSearch;
    const bool maskOnly = member == RS::LockAreaFillMaskOnly ||
                          member == RS::LockAreaFillWithThresholdMaskOnly ||
                          member == RS::FloodFillMaskOnly || member == RS::FloodFillMaskOnlyWithThreshold;
    // Mask-only members match against maskPixels, which painting does not touch. For the others
    // src is the canvas itself, so matches sees what act has already painted.
    const std::vector<uint8_t>& src = maskOnly ? maskPixels : pixels;
    const int seed = (texWidth * y + x) * 4;
    const uint8_t h[4] = {src[seed], src[seed + 1], src[seed + 2], src[seed + 3]};
    const uint8_t pc[4] = {s.paintColor.r, s.paintColor.g, s.paintColor.b, s.paintColor.a};
    const bool opaqueBlack = h[3] != 0 && h[0] == 0 && h[1] == 0 && h[2] == 0;
    const bool hIsPaint = h[0] == pc[0] && h[1] == pc[1] && h[2] == pc[2] && h[3] == pc[3];
    auto near = [&](uint8_t a, uint8_t b) { return std::abs(a - b) <= s.paintThreshold; };

    bool refused = false;
    switch (member) {
        case RS::LockAreaFill:
        case RS::LockAreaFillMaskOnly:
        case RS::LockAreaFillWithThresholdMaskOnly:
        case RS::LockMaskFillWithThreshold:
            refused = opaqueBlack && !s.canDrawOnBlack;
            break;
        case RS::FloodFill:
        case RS::FloodFillWithTreshold:
            // FloodFill keeps no visited mask and relies on painted pixels no longer matching h.
            // With paint equal to h it would queue the same pixels without end.
            refused = (opaqueBlack && !s.canDrawOnBlack) || hIsPaint;
            break;
        case RS::FloodFillMaskOnly:
            refused = h[3] == 0 && !s.canDrawOnBlack;
            break;
        case RS::FloodFillMaskOnlyWithThreshold:
            refused = (h[3] != 0 && !s.canDrawOnBlack) || hIsPaint;
            break;
    }
    if (refused) return;

    std::queue<int> qx, qy;
    // The seed is queued without being acted on; that happens when a matching neighbour steps back
    // onto it.
    qx.push(x);
    qy.push(y);
    const bool visited = member != RS::FloodFill;
    if (visited) lockMaskPixels.assign(static_cast<size_t>(texWidth) * texHeight * 4, 0);

    auto matches = [&](int q) {
        // Channels are tested one by one, so LockAreaFill also accepts mixtures: with h
        // 255,0,0,255 and paint 0,0,255,255, the pixel 255,0,255,255 matches.
        for (int k = 0; k < 4; ++k) {
            const uint8_t c = src[q + k];
            bool ok = false;
            switch (member) {
                case RS::LockAreaFill:
                case RS::LockAreaFillMaskOnly:
                    ok = c == h[k] || c == pc[k];
                    break;
                case RS::LockMaskFillWithThreshold:
                    ok = near(c, h[k]) || near(c, pc[k]);
                    break;
                case RS::FloodFill:
                case RS::FloodFillMaskOnly:
                    ok = c == h[k];
                    break;
                case RS::LockAreaFillWithThresholdMaskOnly:
                case RS::FloodFillWithTreshold:
                case RS::FloodFillMaskOnlyWithThreshold:
                    ok = near(c, h[k]);
                    break;
            }
            if (!ok) return false;
        }
        return true;
    };
    auto act = [&](int q) {
        const bool locks = member == RS::LockAreaFill || member == RS::LockAreaFillMaskOnly ||
                           member == RS::LockAreaFillWithThresholdMaskOnly ||
                           member == RS::LockMaskFillWithThreshold;
        if (!locks) {
            pixels[q] = pc[0];
            pixels[q + 1] = pc[1];
            pixels[q + 2] = pc[2];
            pixels[q + 3] = pc[3];
        }
        if (visited) lockMaskPixels[q] = 1;
    };
    // Acting at the moment of queueing stops another neighbour from queueing the pixel again: its
    // mark, or in FloodFill its new colour, turns the next visit away.
    auto visit = [&](int nx, int ny) {
        const int q = (texWidth * ny + nx) * 4;
        if (visited && lockMaskPixels[q] != 0) return;
        if (!matches(q)) return;
        qx.push(nx);
        qy.push(ny);
        act(q);
    };
    while (!qx.empty()) {
        const int px = qx.front(), py = qy.front();
        qx.pop();
        qy.pop();
        // visit does no bounds test of its own. Without these checks, px + 1 at the right edge
        // would index the next row's first pixel.
        if (py - 1 >= 0) visit(px, py - 1);
        if (px + 1 < texWidth) visit(px + 1, py);
        if (px - 1 >= 0) visit(px - 1, py);
        if (py + 1 < texHeight) visit(px, py + 1);
    }
}

std::vector<uint8_t> PatchCanvas(int width, int height, uint32_t seed, Color32 paint) {
    // Against white's 255, the red bytes 127 and 126 differ by 128 and 129, one on each side of a
    // threshold of 128. The last two entries differ from black and white only in alpha.
    const Color32 palette[] = {{255, 255, 255, 255}, {0, 0, 0, 255},       paint,
                               {127, 127, 127, 255}, {126, 255, 255, 255}, {0, 0, 0, 0},
                               {255, 255, 255, 0}};
    constexpr int kColours = sizeof(palette) / sizeof(palette[0]);
    std::mt19937 rng(seed);
    std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4);
    auto put = [&](int x, int y, Color32 c) {
        uint8_t* p = px.data() + (static_cast<size_t>(y) * width + x) * 4;
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) put(x, y, palette[0]);
    const int patches = 6 + static_cast<int>(rng() % 10);
    for (int i = 0; i < patches; ++i) {
        const Color32 c = palette[rng() % kColours];
        const int x0 = static_cast<int>(rng() % width), y0 = static_cast<int>(rng() % height);
        const int w = 1 + static_cast<int>(rng() % width), h = 1 + static_cast<int>(rng() % height);
        const bool disc = rng() % 2 == 0;
        for (int y = y0; y < std::min(height, y0 + h); ++y) {
            for (int x = x0; x < std::min(width, x0 + w); ++x) {
                // Offsets are doubled to keep the patch's centre in whole numbers, and the ellipse
                // test is multiplied out to avoid division. For w = h = 4 the corner gives 512 >
                // 256 and stays out; the middle of the left edge gives 256 and is painted.
                const int64_t ex = 2 * (x - x0) - w, ey = 2 * (y - y0) - h;
                if (!disc || ex * ex * h * h + ey * ey * w * w <= int64_t(w) * w * h * h) put(x, y, c);
            }
        }
    }
    const int dots = static_cast<int>(rng() % (width * height / 8 + 1));
    for (int i = 0; i < dots; ++i)
        put(static_cast<int>(rng() % width), static_cast<int>(rng() % height), palette[rng() % kColours]);
    return px;
}

}  // namespace zd::paint::reference
