/*
 * Blends rows of premultiplied pixels over a frame, with AVX2, NEON or plain loops behind the same
 * two function pointers. BlendLayers walks the box row by row, clips each layer to it and passes
 * the run to the copy row for opaque layers or to the OVER row for the rest. The vector rows round
 * as the scalar ones do, so the path taken doesn't show in the pixels.
 */
#include "render/internal/layer_blend.h"

#include <algorithm>
#include <cstring>

#include "render/internal/mul255.h"

namespace zd::render_internal {
namespace {

using OverFn = void (*)(const uint32_t*, uint32_t*, int);

// An opaque row without an alpha channel: its bytes with alpha 255.
void CopyOpaqueScalar(const uint32_t* s, uint32_t* d, int n) {
    // The top byte of an RGB24 pixel is unused and may hold anything, so it is forced to 255
    // rather than copied.
    for (int x = 0; x < n; ++x) d[x] = s[x] | 0xff000000u;
}

#if ZD_X86

// Eight pixels (those `mask` selects) of s OVER d.
__attribute__((target("avx2"))) inline __m256i Over8(__m256i src, __m256i dst) {
    const __m256i zero = _mm256_setzero_si256();
    // Spreads each pixel's inverted alpha (byte 3 of the pixel, in 16-bit lane 3) over its lanes.
    const __m256i spread = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7, 6,
                                            7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15);
    const __m256i inv = _mm256_xor_si256(src, _mm256_set1_epi32(-1));  // 255 - alpha in byte 3
    const __m256i invLo = _mm256_shuffle_epi8(_mm256_unpacklo_epi8(inv, zero), spread);
    const __m256i invHi = _mm256_shuffle_epi8(_mm256_unpackhi_epi8(inv, zero), spread);
    // Unpacking and packing both work within 128-bit halves, so the pixels come back in their
    // original order.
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
        // Tests whole pixels, not just alpha: a pixel with alpha 0 but some colour still adds that
        // colour.
        if (_mm256_testz_si256(src, src)) continue;
        const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), Over8(src, dst));
    }
    if (x < n) {
        // The last few pixels through a mask: small pictures (a sparkle) are mostly edges.
        const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
        // With 3 pixels left, lanes 0 to 2 are set. The masked loads give zero for the other lanes
        // and the store leaves their memory alone, so nothing past the row is touched.
        const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - x), lanes);
        const __m256i src = _mm256_maskload_epi32(reinterpret_cast<const int*>(s + x), mask);
        const __m256i dst = _mm256_maskload_epi32(reinterpret_cast<const int*>(d + x), mask);
        _mm256_maskstore_epi32(reinterpret_cast<int*>(d + x), mask, Over8(src, dst));
    }
    // Clears the upper register halves, which would otherwise slow down SSE code that runs
    // afterwards on some processors.
    _mm256_zeroupper();
}

OverFn ChosenOver() {
    // The processor is asked once, on the first call; without AVX2 the scalar row does the work.
    static const OverFn fn = __builtin_cpu_supports("avx2") ? OverAvx2 : OverRowScalar;
    return fn;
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
    // Takes the up to 15 pixels left over, or none when n is a multiple of 16.
    CopyOpaqueScalar(s + x, d + x, n - x);
}

OverFn ChosenCopy() {
    static const OverFn fn = __builtin_cpu_supports("avx2") ? CopyOpaqueAvx2 : CopyOpaqueScalar;
    return fn;
}
#elif ZD_NEON
// Each channel s + d * (255 - s.alpha) / 255, saturated, for the eight or sixteen pixels whose
// channels the structured load put in their own registers (val[3]: alpha). No shortcut is needed
// for empty or solid pixels: the formula gives d and s for them.
inline uint8x16x4_t Over16(uint8x16x4_t s, uint8x16x4_t d) {
    // Inverting the bits of a byte gives 255 minus it. The inverse is taken once from the source
    // alpha and serves all four channels, alpha included.
    const uint8x16_t inv = vmvnq_u8(s.val[3]);
    for (int c = 0; c < 4; ++c) {
        // Sixteen 8-bit products need 16 bits each, so they are formed in two halves of eight and
        // narrowed back to bytes by Mul255.
        const uint8x16_t below = vcombine_u8(Mul255(vmull_u8(vget_low_u8(d.val[c]), vget_low_u8(inv))),
                                             Mul255(vmull_high_u8(d.val[c], inv)));
        d.val[c] = vqaddq_u8(s.val[c], below);
    }
    return d;
}

void OverNeon(const uint32_t* s, uint32_t* d, int n) {
    int x = 0;
    for (; x + 16 <= n; x += 16) {
        const uint8x16x4_t src = vld4q_u8(reinterpret_cast<const uint8_t*>(s + x));
        // Solid pixels replace what is below; empty ones leave it (and need not be read).
        if (vminvq_u8(src.val[3]) == 255) {
            vst1q_u32_x4(d + x, vld1q_u32_x4(s + x));
            continue;
        }
        const uint8x16_t any = vorrq_u8(vorrq_u8(src.val[0], src.val[1]), vorrq_u8(src.val[2], src.val[3]));
        if (vmaxvq_u8(any) == 0) continue;
        auto* out = reinterpret_cast<uint8_t*>(d + x);
        vst4q_u8(out, Over16(src, vld4q_u8(out)));
    }
    // The scalar row finishes the last 0 to 15 pixels with the same rounding, so no seam shows
    // where the blocks end.
    OverRowScalar(s + x, d + x, n - x);
}

void CopyOpaqueNeon(const uint32_t* s, uint32_t* d, int n) {
    const uint32x4_t alphas = vdupq_n_u32(0xff000000u);
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        vst1q_u32(d + x, vorrq_u32(vld1q_u32(s + x), alphas));
        vst1q_u32(d + x + 4, vorrq_u32(vld1q_u32(s + x + 4), alphas));
    }
    CopyOpaqueScalar(s + x, d + x, n - x);
}

OverFn ChosenOver() {
    return OverNeon;
}

OverFn ChosenCopy() {
    return CopyOpaqueNeon;
}
#else
OverFn ChosenOver() {
    return OverRowScalar;
}

OverFn ChosenCopy() {
    return CopyOpaqueScalar;
}
#endif

}  // namespace

void OverRowScalar(const uint32_t* s, uint32_t* d, int n) {
    for (int x = 0; x < n; ++x) {
        const uint32_t p = s[x];
        const uint32_t ia = 255 - (p >> 24);
        if (ia == 0) {
            d[x] = p;
            continue;
        }
        // Only a wholly zero word may be skipped; one with alpha 0 and some colour goes on and
        // adds it.
        if (p == 0) continue;
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            // For a channel of 200 under a source alpha of 128, ia is 127, t is 25528 and the
            // rounded product is 100 (exactly 99.6).
            const uint32_t t = (d[x] >> shift & 0xff) * ia + 128;
            const uint32_t sum = (p >> shift & 0xff) + ((t + (t >> 8)) >> 8);
            // Matters when a colour exceeds its own alpha: without the clamp the sum could pass
            // 255 and spill into the next channel.
            out |= std::min(sum, 255u) << shift;
        }
        d[x] = out;
    }
}

void OverRow(const uint32_t* s, uint32_t* d, int n) {
    ChosenOver()(s, d, n);
}

// Old frame pixels are not cleared first: the opaque bottom layer overwrites them, and the layers
// above blend onto its result. Changing the order of the layers changes the picture.
void BlendLayers(uint32_t* frame, int stride, const PixelBox& box, const std::vector<PlacedLayer>& layers) {
    const OverFn over = ChosenOver(), copy = ChosenCopy();
    for (int y = box.y; y < box.y + box.height; ++y) {
        uint32_t* row = frame + static_cast<ptrdiff_t>(y) * stride;
        for (const PlacedLayer& l : layers) {
            if (y < l.ink.y || y >= l.ink.y + l.ink.height) continue;
            // A box spanning columns 10 to 30 and ink spanning 25 to 35 leave x0 = 25 and x1 = 30,
            // a run of 5 pixels.
            const int x0 = std::max(box.x, l.ink.x), x1 = std::min(box.x + box.width, l.ink.x + l.ink.width);
            if (x1 <= x0) continue;
            // The offset counts from the picture's own corner, not from its ink: with l.x at 20
            // and x0 at 25, reading starts at the picture's column 5. Ink must therefore lie
            // inside the picture, as nothing here checks it.
            const uint32_t* src = l.pixels + static_cast<ptrdiff_t>(y - l.y) * l.stride + (x0 - l.x);
            if (l.opaque)
                copy(src, row + x0, x1 - x0);
            else
                over(src, row + x0, x1 - x0);
        }
    }
}

}  // namespace zd::render_internal
