#pragma once
// Pixel format conversions between engine textures (straight RGBA, row 0 at the bottom) and cairo
// surfaces (premultiplied native-endian ARGB32, row 0 at the top).
#include <cstdint>

#include "engine/texture.h"
#include "render/internal/cairo_handles.h"

// The per-pixel loops below are plain enough for the compiler to vectorise, which GCC only
// attempts for such loops at -O3; they run once per upload over whole pictures.
#if defined(__GNUC__) && !defined(__clang__)
#define ZD_VECTORISE __attribute__((optimize("O3")))
#else
#define ZD_VECTORISE
#endif

namespace zd::render_internal {

/// x * a / 255, rounded to nearest, exact for all 8-bit inputs.
inline uint32_t MulDiv255(uint32_t x, uint32_t a) {
    const uint32_t t = x * a + 128;
    return (t + (t >> 8)) >> 8;
}

/// True when every pixel of the texture is opaque (always for RGB24 textures).
bool TextureIsOpaque(const Texture& texture);

/// Writes the texture's rows [firstRow, endRow) (texture rows, row 0 at the bottom; the default is
/// all of them) into `target` (same size; ARGB32, or RGB24 for an opaque texture), flipping rows
/// and premultiplying.
void ConvertTexture(const Texture& texture, cairo_surface_t* target, int firstRow = 0, int endRow = -1);
/// True when every pixel in the texture's rows [firstRow, endRow) is opaque.
bool RowsAreOpaque(const Texture& texture, int firstRow, int endRow);

/// A new surface of `format` and the source's size: each byte of each pixel word (source | orMask)
/// times the matching byte of `factors` / 255, rounded. Null when the surface cannot be made.
SurfacePtr MultiplySurface(cairo_surface_t* source, cairo_format_t format, uint32_t factors, uint32_t orMask);

/// A new surface like `source` with each colour channel multiplied by the 8-bit r, g, b of `tint`.
SurfacePtr TintSurface(cairo_surface_t* source, uint32_t tint);

/// Reads premultiplied ARGB32 rows into straight RGBA, top row first (`out` holds width*height*4).
void UnpremultiplyRows(const uint8_t* data, int stride, int width, int height, uint8_t* out);

}  // namespace zd::render_internal
