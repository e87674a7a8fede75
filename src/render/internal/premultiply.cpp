#include "render/internal/premultiply.h"

#include "render/internal/mul255.h"

namespace zd::render_internal {
namespace {

#if ZD_X86

// In 16-bit lanes, x * a / 255 rounded: t = x * a + 128, (t + (t >> 8)) >> 8. Exact for 8-bit x, a,
// and nothing overflows 16 bits (t + (t >> 8) <= 65407).
inline __m128i MulDiv255(__m128i x, __m128i a) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, a), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Two pixels in 16-bit lanes (R G B A R G B A) to premultiplied B G R A, the byte order of a
// little-endian 0xAARRGGBB word.
inline __m128i Premultiply2(__m128i px, __m128i alphaOr) {
    px = _mm_or_si128(px, alphaOr);
    const __m128i a =
        _mm_shufflehi_epi16(_mm_shufflelo_epi16(px, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    // The alpha lane multiplies by 255, which leaves it as it is.
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i m =
        _mm_or_si128(_mm_andnot_si128(alphaLanes, a), _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
    const __m128i v = MulDiv255(px, m);
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
}

void RowSse2(const uint8_t* s, uint32_t* d, int w, bool opaque) {
    const __m128i zero = _mm_setzero_si128();
    // Opaque: alpha 255 everywhere (the alpha lane of each pixel set to 255).
    const __m128i alphaOr = opaque ? _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0) : zero;
    int x = 0;
    for (; x + 4 <= w; x += 4) {
        const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x * 4));
        const __m128i lo = Premultiply2(_mm_unpacklo_epi8(px, zero), alphaOr);
        const __m128i hi = Premultiply2(_mm_unpackhi_epi8(px, zero), alphaOr);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_packus_epi16(lo, hi));
    }
    PremultiplyRowScalar(s + x * 4, d + x, w - x, opaque);
}

// AVX2, eight pixels a step. The bytes are put in B G R A order first (one shuffle), each half
// widened to 16-bit lanes, and multiplied by its pixel's alpha (spread by a second shuffle; the
// alpha lane multiplies by 255 and keeps its value).

// Eight straight R G B A pixels to premultiplied B G R A.
__attribute__((target("avx2"))) inline __m256i Premultiply8(__m256i raw, __m256i swap) {
    // The alpha byte of each pixel into all four 16-bit lanes of that pixel, for the low four and
    // the high four bytes' pixels of each 128-bit half (0x80: a zero byte).
    const __m256i spreadLo =
        _mm256_setr_epi8(3, -128, 3, -128, 3, -128, 3, -128, 7, -128, 7, -128, 7, -128, 7, -128, 3, -128, 3,
                         -128, 3, -128, 3, -128, 7, -128, 7, -128, 7, -128, 7, -128);
    const __m256i spreadHi =
        _mm256_setr_epi8(11, -128, 11, -128, 11, -128, 11, -128, 15, -128, 15, -128, 15, -128, 15, -128, 11,
                         -128, 11, -128, 11, -128, 11, -128, 15, -128, 15, -128, 15, -128, 15, -128);
    const __m256i alphaLane = _mm256_set1_epi64x(int64_t(0x00ff000000000000));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i px = _mm256_shuffle_epi8(raw, swap);
    const __m256i aLo = _mm256_or_si256(_mm256_shuffle_epi8(px, spreadLo), alphaLane);
    const __m256i aHi = _mm256_or_si256(_mm256_shuffle_epi8(px, spreadHi), alphaLane);
    const __m256i lo = Mul255(_mm256_unpacklo_epi8(px, zero), aLo);
    const __m256i hi = Mul255(_mm256_unpackhi_epi8(px, zero), aHi);
    // Unpacking and packing work within each 128-bit half, so the pixels come out in order.
    return _mm256_packus_epi16(lo, hi);
}

__attribute__((target("avx2"))) void RowAvx2(const uint8_t* s, uint32_t* d, int w, bool opaque) {
    // R G B A -> B G R A within each pixel.
    const __m256i swap = _mm256_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15, 2, 1, 0, 3, 6,
                                          5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
    int x = 0;
    if (opaque) {
        const __m256i alpha = _mm256_set1_epi32(int(0xff000000u));
        for (; x + 8 <= w; x += 8) {
            const __m256i px = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x * 4));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x),
                                _mm256_or_si256(_mm256_shuffle_epi8(px, swap), alpha));
        }
        // Clear the upper halves before any SSE code runs (the tail here, pixman after): with them
        // dirty, every legacy SSE instruction pays a transition cost, which tripled the time of
        // pixman's SSE2 scaling after a conversion.
        _mm256_zeroupper();
        RowSse2(s + x * 4, d + x, w - x, opaque);
        return;
    }
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphas = _mm256_set1_epi32(int(0xff000000u));
    // A painted canvas is mostly untouched (clear) or covered (solid): 32 such pixels need no
    // multiply. Alpha is byte 3 of each pixel before and after the swap. Testing 32 at a time
    // keeps the test cheap where every alpha differs.
    for (; x + 32 <= w; x += 32) {
        auto* out = reinterpret_cast<__m256i*>(d + x);
        const auto* in = reinterpret_cast<const __m256i*>(s + x * 4);
        const __m256i p0 = _mm256_loadu_si256(in), p1 = _mm256_loadu_si256(in + 1);
        const __m256i p2 = _mm256_loadu_si256(in + 2), p3 = _mm256_loadu_si256(in + 3);
        const __m256i any = _mm256_or_si256(_mm256_or_si256(p0, p1), _mm256_or_si256(p2, p3));
        const __m256i all = _mm256_and_si256(_mm256_and_si256(p0, p1), _mm256_and_si256(p2, p3));
        if (_mm256_testz_si256(any, alphas)) {
            _mm256_storeu_si256(out, zero), _mm256_storeu_si256(out + 1, zero);
            _mm256_storeu_si256(out + 2, zero), _mm256_storeu_si256(out + 3, zero);
        } else if (_mm256_testc_si256(all, alphas)) {
            _mm256_storeu_si256(out, _mm256_shuffle_epi8(p0, swap));
            _mm256_storeu_si256(out + 1, _mm256_shuffle_epi8(p1, swap));
            _mm256_storeu_si256(out + 2, _mm256_shuffle_epi8(p2, swap));
            _mm256_storeu_si256(out + 3, _mm256_shuffle_epi8(p3, swap));
        } else {
            _mm256_storeu_si256(out, Premultiply8(p0, swap));
            _mm256_storeu_si256(out + 1, Premultiply8(p1, swap));
            _mm256_storeu_si256(out + 2, Premultiply8(p2, swap));
            _mm256_storeu_si256(out + 3, Premultiply8(p3, swap));
        }
    }
    for (; x + 8 <= w; x += 8)
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(d + x),
            Premultiply8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x * 4)), swap));
    _mm256_zeroupper();
    RowSse2(s + x * 4, d + x, w - x, opaque);
}

// AVX-512BW, sixteen see-through pixels a step, the AVX2 steps in 512-bit registers: the
// conversion is bound by the number of vector instructions, and each of these does twice the work.
// The last pixels of a row go through masked loads and stores, which touch nothing past the row.
#define ZD_AVX512 __attribute__((target("avx512f,avx512bw")))
ZD_AVX512 inline __m512i Mul255x16(__m512i x, __m512i a) {
    const __m512i t = _mm512_add_epi16(_mm512_mullo_epi16(x, a), _mm512_set1_epi16(128));
    return _mm512_mulhi_epu16(t, _mm512_set1_epi16(257));
}

// A 16-byte shuffle pattern for each 128-bit quarter of a 512-bit register.
struct Quarters {
    alignas(64) int8_t bytes[64];
    constexpr explicit Quarters(const int8_t (&q)[16]) : bytes{} {
        for (int i = 0; i < 64; ++i) bytes[i] = q[i % 16];
    }
};
constexpr int8_t kSwapQ[16] = {2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15};
constexpr int8_t kSpreadLoQ[16] = {3, -128, 3, -128, 3, -128, 3, -128, 7, -128, 7, -128, 7, -128, 7, -128};
constexpr int8_t kSpreadHiQ[16] = {11, -128, 11, -128, 11, -128, 11, -128,
                                   15, -128, 15, -128, 15, -128, 15, -128};
constexpr Quarters kSwap512{kSwapQ}, kSpreadLo512{kSpreadLoQ}, kSpreadHi512{kSpreadHiQ};

ZD_AVX512 inline __m512i Premultiply16(__m512i px) {
    // Per 128-bit quarter, as in the AVX2 steps.
    const __m512i swap = _mm512_load_si512(kSwap512.bytes);
    const __m512i spreadLo = _mm512_load_si512(kSpreadLo512.bytes);
    const __m512i spreadHi = _mm512_load_si512(kSpreadHi512.bytes);
    const __m512i alphaLane = _mm512_set1_epi64(int64_t(0x00ff000000000000));
    const __m512i zero = _mm512_setzero_si512();
    px = _mm512_shuffle_epi8(px, swap);
    const __m512i aLo = _mm512_or_si512(_mm512_shuffle_epi8(px, spreadLo), alphaLane);
    const __m512i aHi = _mm512_or_si512(_mm512_shuffle_epi8(px, spreadHi), alphaLane);
    const __m512i lo = Mul255x16(_mm512_unpacklo_epi8(px, zero), aLo);
    const __m512i hi = Mul255x16(_mm512_unpackhi_epi8(px, zero), aHi);
    return _mm512_packus_epi16(lo, hi);
}

ZD_AVX512 void RowAvx512(const uint8_t* s, uint32_t* d, int w, bool opaque) {
    if (opaque) return RowAvx2(s, d, w, opaque);  // a shuffle and an or: memory bound already
    const __m512i alphas = _mm512_set1_epi32(int(0xff000000u));
    const __m512i swap = _mm512_load_si512(kSwap512.bytes);
    int x = 0;
    // Clear and solid runs of 32, as in the AVX2 steps.
    for (; x + 32 <= w; x += 32) {
        const __m512i a = _mm512_loadu_si512(s + x * 4), b = _mm512_loadu_si512(s + (x + 16) * 4);
        const __m512i any = _mm512_and_si512(_mm512_or_si512(a, b), alphas);
        const __m512i all = _mm512_and_si512(_mm512_and_si512(a, b), alphas);
        if (!_mm512_test_epi32_mask(any, any)) {
            _mm512_storeu_si512(d + x, _mm512_setzero_si512());
            _mm512_storeu_si512(d + x + 16, _mm512_setzero_si512());
        } else if (_mm512_cmpeq_epi32_mask(all, alphas) == 0xffff) {
            _mm512_storeu_si512(d + x, _mm512_shuffle_epi8(a, swap));
            _mm512_storeu_si512(d + x + 16, _mm512_shuffle_epi8(b, swap));
        } else {
            _mm512_storeu_si512(d + x, Premultiply16(a));
            _mm512_storeu_si512(d + x + 16, Premultiply16(b));
        }
    }
    for (; x + 16 <= w; x += 16) _mm512_storeu_si512(d + x, Premultiply16(_mm512_loadu_si512(s + x * 4)));
    if (x < w) {
        const __mmask16 rest = static_cast<__mmask16>((1u << (w - x)) - 1);
        _mm512_mask_storeu_epi32(d + x, rest, Premultiply16(_mm512_maskz_loadu_epi32(rest, s + x * 4)));
    }
    _mm256_zeroupper();
}

// Byte-wise multiply, four pixels a step with SSE2, eight with AVX2 (same arithmetic as above).
void BytesSse2(const uint32_t* s, uint32_t* d, int w, uint32_t factors, uint32_t orMask) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i f = _mm_unpacklo_epi8(_mm_set1_epi32(int(factors)), zero);
    const __m128i o = _mm_set1_epi32(int(orMask));
    int x = 0;
    for (; x + 4 <= w; x += 4) {
        const __m128i px = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x)), o);
        const __m128i lo = MulDiv255(_mm_unpacklo_epi8(px, zero), f);
        const __m128i hi = MulDiv255(_mm_unpackhi_epi8(px, zero), f);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_packus_epi16(lo, hi));
    }
    MultiplyBytesRowScalar(s + x, d + x, w - x, factors, orMask);
}

__attribute__((target("avx2"))) void BytesAvx2(const uint32_t* s, uint32_t* d, int w, uint32_t factors,
                                               uint32_t orMask) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i f = _mm256_unpacklo_epi8(_mm256_set1_epi32(int(factors)), zero);
    const __m256i o = _mm256_set1_epi32(int(orMask));
    int x = 0;
    for (; x + 8 <= w; x += 8) {
        const __m256i px = _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x)), o);
        const __m256i lo = Mul255(_mm256_unpacklo_epi8(px, zero), f);
        const __m256i hi = Mul255(_mm256_unpackhi_epi8(px, zero), f);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), _mm256_packus_epi16(lo, hi));
    }
    _mm256_zeroupper();
    BytesSse2(s + x, d + x, w - x, factors, orMask);
}

using RowFn = void (*)(const uint8_t*, uint32_t*, int, bool);

RowFn Chosen() {
    static const RowFn fn = __builtin_cpu_supports("avx512bw") ? RowAvx512
                            : __builtin_cpu_supports("avx2")   ? RowAvx2
                                                               : RowSse2;
    return fn;
}
#elif ZD_NEON
// 64-bit ARM always has NEON. Sixteen pixels a step: the structured load splits the channels into
// their own registers, so the swap into B G R A is free (the store interleaves them back).
inline uint8x16_t Premultiply16(uint8x16_t c, uint8x16_t a) {
    return vcombine_u8(Mul255(vmull_u8(vget_low_u8(c), vget_low_u8(a))), Mul255(vmull_high_u8(c, a)));
}

void RowNeon(const uint8_t* s, uint32_t* d, int w, bool opaque) {
    int x = 0;
    auto* out = reinterpret_cast<uint8_t*>(d);
    for (; x + 16 <= w; x += 16) {
        uint8x16x4_t px = vld4q_u8(s + x * 4);  // val[0..3]: R, G, B, A
        uint8x16x4_t bgra;
        if (opaque || vminvq_u8(px.val[3]) == 255) {
            bgra = {{px.val[2], px.val[1], px.val[0], vdupq_n_u8(255)}};
        } else if (vmaxvq_u8(px.val[3]) == 0) {
            // A painted canvas is mostly untouched (clear) or covered (solid), as on the other paths.
            const uint8x16_t zero = vdupq_n_u8(0);
            bgra = {{zero, zero, zero, zero}};
        } else {
            const uint8x16_t a = px.val[3];
            bgra = {
                {Premultiply16(px.val[2], a), Premultiply16(px.val[1], a), Premultiply16(px.val[0], a), a}};
        }
        vst4q_u8(out + x * 4, bgra);
    }
    PremultiplyRowScalar(s + x * 4, d + x, w - x, opaque);
}

void BytesNeon(const uint32_t* s, uint32_t* d, int w, uint32_t factors, uint32_t orMask) {
    const uint8x16_t f = vreinterpretq_u8_u32(vdupq_n_u32(factors));
    const uint32x4_t o = vdupq_n_u32(orMask);
    int x = 0;
    for (; x + 4 <= w; x += 4) {
        const uint8x16_t px = vreinterpretq_u8_u32(vorrq_u32(vld1q_u32(s + x), o));
        const uint8x16_t v =
            vcombine_u8(Mul255(vmull_u8(vget_low_u8(px), vget_low_u8(f))), Mul255(vmull_high_u8(px, f)));
        vst1q_u32(d + x, vreinterpretq_u32_u8(v));
    }
    MultiplyBytesRowScalar(s + x, d + x, w - x, factors, orMask);
}
#endif

}  // namespace

void PremultiplyRowScalar(const uint8_t* s, uint32_t* d, int w, bool opaque) {
    for (int x = 0; x < w; ++x, s += 4) {
        const uint32_t a = opaque ? 255u : s[3];
        auto mul = [a](uint32_t c) {
            const uint32_t t = c * a + 128;
            return (t + (t >> 8)) >> 8;
        };
        d[x] = a << 24 | mul(s[0]) << 16 | mul(s[1]) << 8 | mul(s[2]);
    }
}

void MultiplyBytesRowScalar(const uint32_t* s, uint32_t* d, int w, uint32_t factors, uint32_t orMask) {
    for (int x = 0; x < w; ++x) {
        const uint32_t p = s[x] | orMask;
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const uint32_t t = (p >> shift & 0xff) * (factors >> shift & 0xff) + 128;
            out |= ((t + (t >> 8)) >> 8) << shift;
        }
        d[x] = out;
    }
}

#if ZD_X86
void MultiplyBytesRow(const uint32_t* s, uint32_t* d, int w, uint32_t factors, uint32_t orMask) {
    static const auto fn = __builtin_cpu_supports("avx2") ? BytesAvx2 : BytesSse2;
    fn(s, d, w, factors, orMask);
}

void PremultiplyRowFast(const uint8_t* rgba, uint32_t* out, int w, bool opaque) {
    Chosen()(rgba, out, w, opaque);
}

std::vector<PremultiplyRowPath> PremultiplyRowPaths() {
    std::vector<PremultiplyRowPath> paths{{"sse2", RowSse2}};
    if (__builtin_cpu_supports("avx2")) paths.push_back({"avx2", RowAvx2});
    if (__builtin_cpu_supports("avx512bw")) paths.push_back({"avx512", RowAvx512});
    return paths;
}

const char* PremultiplyPath() {
    return Chosen() == RowAvx512 ? "avx512" : Chosen() == RowAvx2 ? "avx2" : "sse2";
}
#elif ZD_NEON
void MultiplyBytesRow(const uint32_t* s, uint32_t* d, int w, uint32_t factors, uint32_t orMask) {
    BytesNeon(s, d, w, factors, orMask);
}

void PremultiplyRowFast(const uint8_t* rgba, uint32_t* out, int w, bool opaque) {
    RowNeon(rgba, out, w, opaque);
}

std::vector<PremultiplyRowPath> PremultiplyRowPaths() {
    return {{"neon", RowNeon}};
}

const char* PremultiplyPath() {
    return "neon";
}
#else
// Any other processor takes the formula itself, which the compiler may vectorise.
void MultiplyBytesRow(const uint32_t* s, uint32_t* d, int w, uint32_t factors, uint32_t orMask) {
    MultiplyBytesRowScalar(s, d, w, factors, orMask);
}

void PremultiplyRowFast(const uint8_t* rgba, uint32_t* out, int w, bool opaque) {
    PremultiplyRowScalar(rgba, out, w, opaque);
}

std::vector<PremultiplyRowPath> PremultiplyRowPaths() {
    return {};
}

const char* PremultiplyPath() {
    return "scalar";
}
#endif

}  // namespace zd::render_internal
