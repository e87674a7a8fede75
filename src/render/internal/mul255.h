#pragma once
// x * a / 255 rounded to nearest, exact for 8-bit x and a: the arithmetic cairo rounds with,
// shared by the conversion, tint, fade and blend rows. Also says which vector instructions this
// processor's rows are written with (ZD_X86 or ZD_NEON).
#if defined(__x86_64__) || defined(__i386__)
#define ZD_X86 1
#include <immintrin.h>
#elif defined(__aarch64__)
#define ZD_NEON 1
#include <arm_neon.h>
#endif

namespace zd::render_internal {

#if ZD_X86
// In 16-bit lanes: mulhi(x * a + 128, 257).
__attribute__((target("avx2"))) inline __m256i Mul255(__m256i x, __m256i a) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, a), _mm256_set1_epi16(128));
    return _mm256_mulhi_epu16(t, _mm256_set1_epi16(257));
}
#elif ZD_NEON
// Eight products x * a (vmull_u8) to bytes: (p + ((p + 128) >> 8) + 128) >> 8, which is the
// scalar t = p + 128, (t + (t >> 8)) >> 8 in two rounding instructions.
inline uint8x8_t Mul255(uint16x8_t p) {
    return vraddhn_u16(p, vrshrq_n_u16(p, 8));
}
#endif

}  // namespace zd::render_internal
