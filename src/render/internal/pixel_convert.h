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

/// A new surface of `format` and the source's size whose pixel words are `map(source word)`, row by
/// row. Null when the surface cannot be made.
template <class Map>
ZD_VECTORISE SurfacePtr MapSurface(cairo_surface_t* source, cairo_format_t format, Map map) {
    const int w = cairo_image_surface_get_width(source), h = cairo_image_surface_get_height(source);
    SurfacePtr out(cairo_image_surface_create(format, w, h));
    if (cairo_surface_status(out.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_surface_flush(source);
    const uint8_t* sdata = cairo_image_surface_get_data(source);
    const int sstride = cairo_image_surface_get_stride(source);
    uint8_t* ddata = cairo_image_surface_get_data(out.get());
    const int dstride = cairo_image_surface_get_stride(out.get());
    for (int y = 0; y < h; ++y) {
        const uint32_t* s = reinterpret_cast<const uint32_t*>(sdata + static_cast<size_t>(y) * sstride);
        uint32_t* d = reinterpret_cast<uint32_t*>(ddata + static_cast<size_t>(y) * dstride);
        for (int x = 0; x < w; ++x) d[x] = map(s[x]);
    }
    cairo_surface_mark_dirty(out.get());
    return out;
}

/// True when every pixel of the texture is opaque (always for RGB24 textures).
bool TextureIsOpaque(const Texture& texture);

/// Writes the texture's rows [firstRow, endRow) (texture rows, row 0 at the bottom; the default is
/// all of them) into `target` (same size; ARGB32, or RGB24 for an opaque texture), flipping rows
/// and premultiplying.
void ConvertTexture(const Texture& texture, cairo_surface_t* target, int firstRow = 0, int endRow = -1);
/// True when every pixel in the texture's rows [firstRow, endRow) is opaque.
bool RowsAreOpaque(const Texture& texture, int firstRow, int endRow);

/// A new surface like `source` with each colour channel multiplied by the 8-bit r, g, b of `tint`.
SurfacePtr TintSurface(cairo_surface_t* source, uint32_t tint);

/// Reads premultiplied ARGB32 rows into straight RGBA, top row first (`out` holds width*height*4).
void UnpremultiplyRows(const uint8_t* data, int stride, int width, int height, uint8_t* out);

}  // namespace zd::render_internal
