// The renderer lays whole-pixel pictures down with its own blend where it can and through cairo
// elsewhere; both must give the same bytes, or a partly redrawn frame would show seams.
#include "render/internal/layer_blend.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "render/internal/cairo_handles.h"

namespace zd::render_internal {
namespace {

// Premultiplied pixels: every alpha, colours up to it, with the extremes (empty, solid) in runs
// so the blend's shortcuts for whole groups of solid or empty pixels are taken too.
std::vector<uint32_t> Pixels(std::mt19937& rng, int n) {
    std::vector<uint32_t> p(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int run = (i / 16) % 4;
        uint32_t a = run == 0 ? 0 : run == 1 ? 255 : rng() % 256;
        auto c = [&] { return a ? uint32_t(rng() % (a + 1)) : 0u; };
        p[size_t(i)] = a << 24 | c() << 16 | c() << 8 | c();
    }
    return p;
}

// cairo's OVER of one row onto another.
std::vector<uint32_t> CairoOver(const std::vector<uint32_t>& src, std::vector<uint32_t> dst) {
    const int n = static_cast<int>(src.size());
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, n);
    std::vector<uint32_t> s = src;
    cairo_surface_t* ss = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(s.data()),
                                                              CAIRO_FORMAT_ARGB32, n, 1, stride);
    cairo_surface_t* ds = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(dst.data()),
                                                              CAIRO_FORMAT_ARGB32, n, 1, stride);
    cairo_t* cr = cairo_create(ds);
    cairo_set_source_surface(cr, ss, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(ds);
    cairo_surface_destroy(ds);
    cairo_surface_destroy(ss);
    return dst;
}

TEST(LayerBlendTest, OverEqualsCairosOverByteForByte) {
    std::mt19937 rng(7);
    // Lengths around the eight-pixel steps, and a long row.
    for (int n : {1, 7, 8, 9, 31, 333, 4096}) {
        const std::vector<uint32_t> src = Pixels(rng, n), dst = Pixels(rng, n);
        const std::vector<uint32_t> want = CairoOver(src, dst);
        std::vector<uint32_t> fast = dst, scalar = dst;
        OverRow(src.data(), fast.data(), n);
        OverRowScalar(src.data(), scalar.data(), n);
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(fast[size_t(i)], want[size_t(i)]) << "n " << n << " pixel " << i << " src " << std::hex
                                                        << src[size_t(i)] << " dst " << dst[size_t(i)];
            ASSERT_EQ(scalar[size_t(i)], want[size_t(i)]) << "n " << n << " pixel " << i;
        }
    }
}

TEST(LayerBlendTest, LayersAreCutToTheBoxAndTheirInk) {
    // An opaque 8 x 4 ground without alpha bytes, and a red square whose ink is its middle.
    std::vector<uint32_t> ground(8 * 4, 0x00102030u), frame(8 * 4, 0xdeadbeefu);
    std::vector<uint32_t> square(4 * 4, 0);
    square[1 * 4 + 1] = square[1 * 4 + 2] = 0xffff0000u;
    std::vector<PlacedLayer> layers(2);
    layers[0] = {ground.data(), 8, 0, 0, true, {0, 0, 8, 4}};
    layers[1] = {square.data(), 4, 3, 0, false, {4, 1, 2, 1}};
    BlendLayers(frame.data(), 8, {2, 1, 4, 2}, layers);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inBox = x >= 2 && x < 6 && y >= 1 && y < 3;
            const bool red = y == 1 && (x == 4 || x == 5);
            const uint32_t want = !inBox ? 0xdeadbeefu : red ? 0xffff0000u : 0xff102030u;
            EXPECT_EQ(frame[size_t(y * 8 + x)], want) << x << "," << y;
        }
}

}  // namespace
}  // namespace zd::render_internal
