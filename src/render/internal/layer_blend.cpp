/*
 * Composites premultiplied pictures straight into frame memory, one row at a time. BlendLayers
 * clips each layer to the requested box and hands the resulting span to either a copy or an OVER
 * routine, so later layers land on what earlier ones left in the same row. Each routine has a
 * scalar and an AVX2 form, picked once by asking the CPU. Both forms round alike, so the choice
 * doesn't change the pixels.
 */
#include "render/internal/layer_blend.h"

#include <immintrin.h>

#include <algorithm>
#include <cstring>

#include "render/internal/mul255.h"

namespace zd::render_internal {
namespace {

// Eight pixels (those `mask` selects) of s OVER d.
__attribute__((target("avx2"))) inline __m256i Over8(__m256i src, __m256i dst) {
    const __m256i zero = _mm256_setzero_si256();
    // Spreads each pixel's inverted alpha (byte 3 of the pixel, in 16-bit lane 3) over its lanes.
    const __m256i spread = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7, 6,
                                            7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15);
    const __m256i inv = _mm256_xor_si256(src, _mm256_set1_epi32(-1));  // 255 - alpha in byte 3
    // Unpacking works within each 128-bit half: the low part gets pixels 0, 1, 4, 5 and the high
    // part 2, 3, 6, 7. The pack at the end works by halves too, which restores the order.
    const __m256i invLo = _mm256_shuffle_epi8(_mm256_unpacklo_epi8(inv, zero), spread);
    const __m256i invHi = _mm256_shuffle_epi8(_mm256_unpackhi_epi8(inv, zero), spread);
    const __m256i lo = Mul255(_mm256_unpacklo_epi8(dst, zero), invLo);
    const __m256i hi = Mul255(_mm256_unpackhi_epi8(dst, zero), invHi);
    return _mm256_adds_epu8(src, _mm256_packus_epi16(lo, hi));
}

__attribute__((target("avx2"))) void OverAvx2(const uint32_t* s, uint32_t* d, int n) {
    const __m256i alphas = _mm256_set1_epi32(int(0xff000000u));
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i src = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x));
        // Solid pixels replace what is below; empty ones leave it.
        if (_mm256_testc_si256(_mm256_and_si256(src, alphas), alphas)) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), src);
            continue;
        }
        // Tests all bits, not just alpha: a pixel with zero alpha but some colour still adds to
        // the frame.
        if (_mm256_testz_si256(src, src)) continue;
        const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), Over8(src, dst));
    }
    if (x < n) {
        // The last few pixels through a mask: small pictures (a sparkle) are mostly edges.
        const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
        // With n = 11, one full block leaves x = 8 and n - x = 3, so lanes 0 to 2 are selected.
        // Unselected lanes load as zero without touching memory past the row, and the masked store
        // leaves the frame there alone.
        const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - x), lanes);
        const __m256i src = _mm256_maskload_epi32(reinterpret_cast<const int*>(s + x), mask);
        const __m256i dst = _mm256_maskload_epi32(reinterpret_cast<const int*>(d + x), mask);
        _mm256_maskstore_epi32(reinterpret_cast<int*>(d + x), mask, Over8(src, dst));
    }
    _mm256_zeroupper();
}

using OverFn = void (*)(const uint32_t*, uint32_t*, int);

OverFn ChosenOver() {
    static const OverFn fn = __builtin_cpu_supports("avx2") ? OverAvx2 : OverRowScalar;
    return fn;
}

// An opaque row without an alpha channel: its bytes with alpha 255.
void CopyOpaqueScalar(const uint32_t* s, uint32_t* d, int n) {
    // The top byte of an RGB24 pixel is undefined in cairo, so it is overwritten rather than
    // trusted.
    for (int x = 0; x < n; ++x) d[x] = s[x] | 0xff000000u;
}

__attribute__((target("avx2"))) void CopyOpaqueAvx2(const uint32_t* s, uint32_t* d, int n) {
    const __m256i alphas = _mm256_set1_epi32(int(0xff000000u));
    int x = 0;
    for (; x + 16 <= n; x += 16) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x + 8));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), _mm256_or_si256(a, alphas));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x + 8), _mm256_or_si256(b, alphas));
    }
    _mm256_zeroupper();
    CopyOpaqueScalar(s + x, d + x, n - x);
}

OverFn ChosenCopy() {
    static const OverFn fn = __builtin_cpu_supports("avx2") ? CopyOpaqueAvx2 : CopyOpaqueScalar;
    return fn;
}

}  // namespace

// Example for one channel: source 100 with alpha 128 over 200 gives ia = 127, t = 25528, a scaled
// value of 100 and a sum of 200.
void OverRowScalar(const uint32_t* s, uint32_t* d, int n) {
    for (int x = 0; x < n; ++x) {
        const uint32_t p = s[x];
        const uint32_t ia = 255 - (p >> 24);
        if (ia == 0) {
            d[x] = p;
            continue;
        }
        if (p == 0) continue;
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const uint32_t t = (d[x] >> shift & 0xff) * ia + 128;
            const uint32_t sum = (p >> shift & 0xff) + ((t + (t >> 8)) >> 8);
            // The clamp keeps a channel larger than its alpha from carrying into the next one.
            out |= std::min(sum, 255u) << shift;
        }
        d[x] = out;
    }
}

void OverRow(const uint32_t* s, uint32_t* d, int n) {
    ChosenOver()(s, d, n);
}

// Nothing here clips to the frame, so the box must lie inside it.
void BlendLayers(uint32_t* frame, int stride, const PixelBox& box, const std::vector<PlacedLayer>& layers) {
    const OverFn over = ChosenOver(), copy = ChosenCopy();
    for (int y = box.y; y < box.y + box.height; ++y) {
        uint32_t* row = frame + static_cast<ptrdiff_t>(y) * stride;
        for (const PlacedLayer& l : layers) {
            if (y < l.ink.y || y >= l.ink.y + l.ink.height) continue;
            // A box spanning 10 to 30 and ink spanning 25 to 35 give x0 = 25 and x1 = 30, five
            // pixels.
            const int x0 = std::max(box.x, l.ink.x), x1 = std::min(box.x + box.width, l.ink.x + l.ink.width);
            if (x1 <= x0) continue;
            // Offsets count from the picture's corner, not the ink's, since `pixels` points at the
            // former.
            const uint32_t* src = l.pixels + static_cast<ptrdiff_t>(y - l.y) * l.stride + (x0 - l.x);
            if (l.opaque)
                copy(src, row + x0, x1 - x0);
            else
                over(src, row + x0, x1 - x0);
        }
    }
}

}  // namespace zd::render_internal
