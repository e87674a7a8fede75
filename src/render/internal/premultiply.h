#pragma once
// Straight RGBA rows to premultiplied ARGB32 words, the conversion every texture upload pays:
// AVX-512 or AVX2 where the processor has it, SSE2 otherwise (chosen once, at the first call);
// NEON on 64-bit ARM.
#include <cstdint>
#include <vector>

namespace zd::render_internal {

/// One row of `w` straight RGBA pixels to premultiplied native-endian 0xAARRGGBB words, exact:
/// each colour channel is c * a / 255 rounded to nearest. `opaque` treats every alpha as 255.
void PremultiplyRowFast(const uint8_t* rgba, uint32_t* out, int w, bool opaque);

/// The same, one pixel at a time (the reference the fast paths must equal).
void PremultiplyRowScalar(const uint8_t* rgba, uint32_t* out, int w, bool opaque);

/// Each byte of `w` words (s[i] | orMask) times the matching byte of `factors`, / 255 rounded to
/// nearest, into d: the tint (factors 0xFFRRGGBB) and fade (every byte the alpha) of a picture.
void MultiplyBytesRow(const uint32_t* s, uint32_t* d, int w, uint32_t factors, uint32_t orMask);
void MultiplyBytesRowScalar(const uint32_t* s, uint32_t* d, int w, uint32_t factors, uint32_t orMask);

/// Which path PremultiplyRowFast takes on this machine: "avx512", "avx2", "sse2" or "neon".
const char* PremultiplyPath();

/// One vector path of the conversion, by name.
struct PremultiplyRowPath {
    const char* name;
    void (*row)(const uint8_t* rgba, uint32_t* out, int w, bool opaque);
};
/// Every vector path this processor can take (SSE2, AVX2, AVX-512 on x86; NEON on 64-bit ARM),
/// for tests and benchmarks that hold each to the scalar formula.
std::vector<PremultiplyRowPath> PremultiplyRowPaths();

}  // namespace zd::render_internal
