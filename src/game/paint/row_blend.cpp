#include "game/paint/row_blend.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ZD_PAINT_X86 1
#elif defined(__aarch64__)
#include <arm_neon.h>
#define ZD_PAINT_NEON 1
#endif

namespace zd::paint {
namespace {

void BlendRunScalar(uint8_t* row, const uint8_t* lock, int count, const RowBlend& b) {
    for (int i = 0; i < count; ++i) {
        uint8_t* p = row + static_cast<size_t>(i) * 4;
        if (lock && lock[static_cast<size_t>(i) * 4] != 1) continue;
        for (int k = 0; k < 4; ++k) p[k] = LerpChannel(p[k], b.paint[k], b.weight[k]);
    }
}

void BlendRunsScalar(uint8_t* pixels, const uint8_t* lock, const PixelRun* runs, int runCount,
                     const RowBlend& b) {
    for (int r = 0; r < runCount; ++r) {
        BlendRunScalar(pixels + runs[r].offset, lock ? lock + runs[r].offset : nullptr, runs[r].count, b);
    }
}

#if ZD_PAINT_X86
// Eight pixels at a time with the very same IEEE operations (sub, mul, add, truncate) as the
// scalar loop, so the bytes are identical. No FMA: a fused multiply-add would round differently.
// Written out without arrays, which -O2 would keep on the stack.
struct Avx2Blend {
    __m256 paint;
    __m256 weight;
    __m256i spread[4];
};

// Pixel k of each 128-bit lane, its four bytes widened to four 32-bit lanes, then blended.
__attribute__((target("avx2"))) inline __m256i Lerp2(__m256i pixels, __m256i spread, __m256 paint,
                                                     __m256 weight) {
    const __m256 old = _mm256_cvtepi32_ps(_mm256_shuffle_epi8(pixels, spread));
    return _mm256_cvttps_epi32(_mm256_add_ps(old, _mm256_mul_ps(_mm256_sub_ps(paint, old), weight)));
}

// l is the lock mask at the same offset as p; read only when kLocked.
template <bool kLocked>
__attribute__((target("avx2"))) inline void Blend8(uint8_t* p, const uint8_t* l, __m256i old,
                                                   const Avx2Blend& b) {
    // Lerp2 with spread k holds pixels k and k + 4; the two packs then put the eight pixels back
    // in their order within each lane, so no cross-lane shuffle is needed.
    const __m256i p04 = Lerp2(old, b.spread[0], b.paint, b.weight);
    const __m256i p15 = Lerp2(old, b.spread[1], b.paint, b.weight);
    const __m256i p26 = Lerp2(old, b.spread[2], b.paint, b.weight);
    const __m256i p37 = Lerp2(old, b.spread[3], b.paint, b.weight);
    __m256i out = _mm256_packus_epi16(_mm256_packs_epi32(p04, p15), _mm256_packs_epi32(p26, p37));
    if constexpr (kLocked) {
        const __m256i mask = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(l));
        const __m256i open =
            _mm256_cmpeq_epi32(_mm256_and_si256(mask, _mm256_set1_epi32(0xFF)), _mm256_set1_epi32(1));
        out = _mm256_blendv_epi8(old, out, open);
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), out);
}

// Shuffle control that widens pixel k of each lane: byte 4k + c goes to 32-bit lane c.
__attribute__((target("avx2"))) inline __m256i Spread(int k) {
    const char z = static_cast<char>(0x80), b = static_cast<char>(4 * k);
    return _mm256_setr_epi8(b, z, z, z, b + 1, z, z, z, b + 2, z, z, z, b + 3, z, z, z, b, z, z, z, b + 1, z,
                            z, z, b + 2, z, z, z, b + 3, z, z, z);
}

template <bool kLocked>
__attribute__((target("avx2"))) void BlendRunsAvx2(uint8_t* pixels, const uint8_t* lock, const PixelRun* runs,
                                                   int runCount, const RowBlend& rb) {
    const Avx2Blend b{_mm256_setr_ps(rb.paint[0], rb.paint[1], rb.paint[2], rb.paint[3], rb.paint[0],
                                     rb.paint[1], rb.paint[2], rb.paint[3]),
                      _mm256_setr_ps(rb.weight[0], rb.weight[1], rb.weight[2], rb.weight[3], rb.weight[0],
                                     rb.weight[1], rb.weight[2], rb.weight[3]),
                      {Spread(0), Spread(1), Spread(2), Spread(3)}};
    for (int r = 0; r < runCount; ++r) {
        const int count = runs[r].count;
        uint8_t* row = pixels + runs[r].offset;
        const uint8_t* rowLock = kLocked ? lock + runs[r].offset : nullptr;
        if (count < 8) {
            BlendRunScalar(row, rowLock, count, rb);
            continue;
        }
        // The last eight pixels are read before the loop writes any of them. Blending that saved
        // block at the end rewrites the pixels it shares with the loop's last block with the
        // values they already got, so each pixel is still blended exactly once from its old value.
        const size_t lastAt = static_cast<size_t>(count - 8) * 4;
        const __m256i lastOld = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + lastAt));
        const size_t end = static_cast<size_t>(count / 8) * 32;
        for (size_t at = 0; at < end; at += 32) {
            Blend8<kLocked>(row + at, kLocked ? rowLock + at : nullptr,
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + at)), b);
        }
        if (count % 8 != 0) Blend8<kLocked>(row + lastAt, kLocked ? rowLock + lastAt : nullptr, lastOld, b);
    }
}

bool HasAvx2() {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}
#elif ZD_PAINT_NEON
// Four pixels a step with the scalar loop's operations in its order (sub, mul, add, truncate).
// The build forbids fusing the multiply and the add, which would round differently from x86.
inline uint32x4_t Lerp4(uint32x4_t old, float32x4_t paint, float32x4_t weight) {
    const float32x4_t o = vcvtq_f32_u32(old);
    return vcvtq_u32_f32(vaddq_f32(o, vmulq_f32(vsubq_f32(paint, o), weight)));
}

// l is the lock mask at the same offset as p; read only when kLocked.
template <bool kLocked>
inline void Blend4(uint8_t* p, const uint8_t* l, uint8x16_t old, float32x4_t paint, float32x4_t weight) {
    // Each pixel's four bytes widened to one register of four floats, blended, narrowed back.
    const uint16x8_t lo = vmovl_u8(vget_low_u8(old)), hi = vmovl_high_u8(old);
    const uint32x4_t p0 = Lerp4(vmovl_u16(vget_low_u16(lo)), paint, weight);
    const uint32x4_t p1 = Lerp4(vmovl_high_u16(lo), paint, weight);
    const uint32x4_t p2 = Lerp4(vmovl_u16(vget_low_u16(hi)), paint, weight);
    const uint32x4_t p3 = Lerp4(vmovl_high_u16(hi), paint, weight);
    uint8x16_t out = vcombine_u8(vmovn_u16(vcombine_u16(vmovn_u32(p0), vmovn_u32(p1))),
                                 vmovn_u16(vcombine_u16(vmovn_u32(p2), vmovn_u32(p3))));
    if constexpr (kLocked) {
        const uint32x4_t mask = vreinterpretq_u32_u8(vld1q_u8(l));
        const uint32x4_t open = vceqq_u32(vandq_u32(mask, vdupq_n_u32(0xFF)), vdupq_n_u32(1));
        out = vbslq_u8(vreinterpretq_u8_u32(open), out, old);
    }
    vst1q_u8(p, out);
}

template <bool kLocked>
void BlendRunsNeon(uint8_t* pixels, const uint8_t* lock, const PixelRun* runs, int runCount,
                   const RowBlend& rb) {
    const float32x4_t paint = vld1q_f32(rb.paint), weight = vld1q_f32(rb.weight);
    for (int r = 0; r < runCount; ++r) {
        const int count = runs[r].count;
        uint8_t* row = pixels + runs[r].offset;
        const uint8_t* rowLock = kLocked ? lock + runs[r].offset : nullptr;
        if (count < 4) {
            BlendRunScalar(row, rowLock, count, rb);
            continue;
        }
        // The last four pixels are read before any is written, as on the AVX2 path: blending that
        // saved block at the end gives the pixels it shares with the last step the same values.
        const size_t lastAt = static_cast<size_t>(count - 4) * 4;
        const uint8x16_t lastOld = vld1q_u8(row + lastAt);
        const size_t end = static_cast<size_t>(count / 4) * 16;
        for (size_t at = 0; at < end; at += 16)
            Blend4<kLocked>(row + at, kLocked ? rowLock + at : nullptr, vld1q_u8(row + at), paint, weight);
        if (count % 4 != 0)
            Blend4<kLocked>(row + lastAt, kLocked ? rowLock + lastAt : nullptr, lastOld, paint, weight);
    }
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

void BlendRuns(uint8_t* pixels, const uint8_t* lock, const PixelRun* runs, int runCount,
               const RowBlend& blend) {
#if ZD_PAINT_X86
    if (HasAvx2()) {
        if (lock) {
            BlendRunsAvx2<true>(pixels, lock, runs, runCount, blend);
        } else {
            BlendRunsAvx2<false>(pixels, lock, runs, runCount, blend);
        }
        return;
    }
#elif ZD_PAINT_NEON
    if (lock) {
        BlendRunsNeon<true>(pixels, lock, runs, runCount, blend);
    } else {
        BlendRunsNeon<false>(pixels, lock, runs, runCount, blend);
    }
    return;
#endif
    BlendRunsScalar(pixels, lock, runs, runCount, blend);
}

void BlendRunsPortable(uint8_t* pixels, const uint8_t* lock, const PixelRun* runs, int runCount,
                       const RowBlend& blend) {
    BlendRunsScalar(pixels, lock, runs, runCount, blend);
}

void CopyRuns(uint8_t* pixels, const uint8_t* lock, const PixelRun* runs, int runCount, Color32 color) {
    for (int r = 0; r < runCount; ++r) {
        uint8_t* row = pixels + runs[r].offset;
        const uint8_t* rowLock = lock ? lock + runs[r].offset : nullptr;
        for (int i = 0; i < runs[r].count; ++i) {
            const size_t p = static_cast<size_t>(i) * 4;
            if (rowLock && rowLock[p] != 1) continue;
            std::memcpy(row + p, &color, 4);
        }
    }
}

}  // namespace zd::paint
