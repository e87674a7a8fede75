#include "game/paint/row_blend.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ZD_PAINT_X86 1
#endif

namespace zd::paint {
namespace {

void BlendRowScalar(uint8_t* row, const uint8_t* lock, int count, const RowBlend& b) {
    for (int i = 0; i < count; ++i) {
        uint8_t* p = row + static_cast<size_t>(i) * 4;
        if (lock && lock[static_cast<size_t>(i) * 4] != 1) continue;
        for (int k = 0; k < 4; ++k) p[k] = LerpChannel(p[k], b.paint[k], b.weight[k]);
    }
}

#if ZD_PAINT_X86
// Eight pixels at a time with the very same IEEE operations (sub, mul, add, truncate) as the
// scalar loop, so the bytes are identical. No FMA: a fused multiply-add would round differently.
__attribute__((target("avx2"))) inline __m256i Blend8(__m256i old, __m256 paint, __m256 weight,
                                                      __m256i order) {
    const __m128i lo = _mm256_castsi256_si128(old);
    const __m128i hi = _mm256_extracti128_si256(old, 1);
    __m256 f[4] = {
        _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(lo)),
        _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(_mm_srli_si128(lo, 8))),
        _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(hi)),
        _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(_mm_srli_si128(hi, 8))),
    };
    __m256i v[4];
    for (int k = 0; k < 4; ++k) {
        const __m256 moved = _mm256_add_ps(f[k], _mm256_mul_ps(_mm256_sub_ps(paint, f[k]), weight));
        v[k] = _mm256_cvttps_epi32(moved);
    }
    // The packs work per 128-bit lane, leaving pixels in the order 0 2 4 6 | 1 3 5 7.
    const __m256i bytes = _mm256_packus_epi16(_mm256_packs_epi32(v[0], v[1]), _mm256_packs_epi32(v[2], v[3]));
    return _mm256_permutevar8x32_epi32(bytes, order);
}

__attribute__((target("avx2"))) void BlendRowAvx2(uint8_t* row, const uint8_t* lock, int count,
                                                  const RowBlend& b) {
    const __m256 paint = _mm256_setr_ps(b.paint[0], b.paint[1], b.paint[2], b.paint[3], b.paint[0],
                                        b.paint[1], b.paint[2], b.paint[3]);
    const __m256 weight = _mm256_setr_ps(b.weight[0], b.weight[1], b.weight[2], b.weight[3], b.weight[0],
                                         b.weight[1], b.weight[2], b.weight[3]);
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    const __m256i lowByte = _mm256_set1_epi32(0xFF);
    const __m256i one = _mm256_set1_epi32(1);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        auto* p = reinterpret_cast<__m256i*>(row + static_cast<size_t>(i) * 4);
        const __m256i old = _mm256_loadu_si256(p);
        __m256i out = Blend8(old, paint, weight, order);
        if (lock) {
            const __m256i l =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lock + static_cast<size_t>(i) * 4));
            out = _mm256_blendv_epi8(old, out, _mm256_cmpeq_epi32(_mm256_and_si256(l, lowByte), one));
        }
        _mm256_storeu_si256(p, out);
    }
    if (i == count) return;
    // The last 1..7 pixels: masked loads and stores touch only the pixels of the span, and the
    // lock test folds into the store mask.
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(count - i), lanes);
    auto* p = reinterpret_cast<int*>(row + static_cast<size_t>(i) * 4);
    const __m256i old = _mm256_maskload_epi32(p, mask);
    if (lock) {
        const __m256i l =
            _mm256_maskload_epi32(reinterpret_cast<const int*>(lock + static_cast<size_t>(i) * 4), mask);
        mask = _mm256_and_si256(mask, _mm256_cmpeq_epi32(_mm256_and_si256(l, lowByte), one));
    }
    _mm256_maskstore_epi32(p, mask, Blend8(old, paint, weight, order));
}

using BlendFn = void (*)(uint8_t*, const uint8_t*, int, const RowBlend&);

BlendFn PickBlend() {
    return __builtin_cpu_supports("avx2") ? BlendRowAvx2 : BlendRowScalar;
}
#endif

}  // namespace

float ClampWeight(float t) {
    // Written so that NaN falls to 0 instead of reaching the float-to-byte cast.
    if (!(t > 0.0f)) return 0.0f;
    return t < 1.0f ? t : 1.0f;
}

RowBlend MakeRoundBlend(Color32 paint, float brushAlphaStrength) {
    // t = strength x (a / 255) in this order: the division first, then the product.
    const float t = ClampWeight(brushAlphaStrength * (static_cast<float>(paint.a) / 255.0f));
    const float tA = paint.a == 255 ? ClampWeight(brushAlphaStrength) : 0.0f;
    return RowBlend{{static_cast<float>(paint.r), static_cast<float>(paint.g), static_cast<float>(paint.b),
                     static_cast<float>(paint.a)},
                    {t, t, t, tA}};
}

void BlendRow(uint8_t* row, const uint8_t* lock, int count, const RowBlend& blend) {
    if (count <= 0) return;
#if ZD_PAINT_X86
    static const BlendFn blendFn = PickBlend();
    blendFn(row, lock, count, blend);
#else
    BlendRowScalar(row, lock, count, blend);
#endif
}

void CopyRow(uint8_t* row, const uint8_t* lock, int count, Color32 color) {
    for (int i = 0; i < count; ++i) {
        const size_t p = static_cast<size_t>(i) * 4;
        if (lock && lock[p] != 1) continue;
        std::memcpy(row + p, &color, 4);
    }
}

}  // namespace zd::paint
