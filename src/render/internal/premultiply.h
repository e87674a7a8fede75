#pragma once
// Straight RGBA rows to premultiplied ARGB32 words, the conversion every texture upload pays:
// AVX-512 or AVX2 where the processor has it, SSE2 otherwise (chosen once, at the first call).
#include <cstdint>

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

/// Which path PremultiplyRowFast takes on this machine: "avx512", "avx2" or "sse2".
const char* PremultiplyPath();
/// The SSE2 or (where the processor has it; else SSE2) the AVX2 path itself, for tests and
/// benchmarks that compare them.
void PremultiplyRowSse2(const uint8_t* rgba, uint32_t* out, int w, bool opaque);
void PremultiplyRowAvx2(const uint8_t* rgba, uint32_t* out, int w, bool opaque);
/// The AVX-512 path for see-through rows (else the best of the others).
void PremultiplyRowAvx512(const uint8_t* rgba, uint32_t* out, int w, bool opaque);

}  // namespace zd::render_internal
