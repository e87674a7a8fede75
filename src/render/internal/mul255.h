#pragma once
// x * a / 255 rounded to nearest in 16-bit lanes, exact for 8-bit x and a: mulhi(x * a + 128, 257).
// The arithmetic cairo rounds with, shared by the conversion, tint, fade and blend rows.
#include <immintrin.h>

namespace zd::render_internal {

__attribute__((target("avx2"))) inline __m256i Mul255(__m256i x, __m256i a) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, a), _mm256_set1_epi16(128));
    return _mm256_mulhi_epu16(t, _mm256_set1_epi16(257));
}

}  // namespace zd::render_internal
