/*
 * Copies pixels between engine textures and cairo image surfaces, tests textures for opacity and
 * makes multiplied copies of surfaces. The opacity tests tell whether an RGB24 target can hold a
 * texture without loss. ConvertTexture turns the picture over on its way in, while
 * UnpremultiplyRows keeps the surface's top-down order on the way out. Functions that reach into a
 * surface's memory flush it before reading or changing existing pixels and mark what they wrote as
 * dirty; UnpremultiplyRows gets bare memory, so flushing is up to its caller.
 */
#include "render/internal/pixel_convert.h"

#include <algorithm>

#include "render/internal/premultiply.h"

namespace zd::render_internal {

ZD_VECTORISE bool TextureIsOpaque(const Texture& texture) {
    if (texture.format() == TextureFormat::RGB24) return true;
    const uint8_t* p = texture.data();
    const size_t n = texture.byteSize();
    // AND of all alpha bytes: branch-free so the scan vectorises.
    uint8_t all = 0xff;
    // Alpha is the fourth byte of each pixel. One value below 255 clears a bit for good: ff, ff,
    // 80 leaves 80.
    for (size_t i = 3; i < n; i += 4) all &= p[i];
    return all == 0xff;
}

// Unlike ConvertTexture this does not clamp the rows, so they must lie inside the texture. An
// empty range counts as opaque, and so does an endRow of -1, which does not mean all rows here.
ZD_VECTORISE bool RowsAreOpaque(const Texture& texture, int firstRow, int endRow) {
    if (texture.format() == TextureFormat::RGB24) return true;
    const size_t row = static_cast<size_t>(texture.width()) * 4;
    const uint8_t* p = texture.data() + row * static_cast<size_t>(firstRow);
    const size_t n = row * static_cast<size_t>(std::max(0, endRow - firstRow));
    uint8_t all = 0xff;
    for (size_t i = 3; i < n; i += 4) all &= p[i];
    return all == 0xff;
}

void ConvertTexture(const Texture& texture, cairo_surface_t* target, int firstRow, int endRow) {
    const int w = texture.width(), h = texture.height();
    if (endRow < 0 || endRow > h) endRow = h;
    // `endRow` is settled first because std::clamp needs its bounds in order; a start past the end
    // leaves nothing to convert.
    firstRow = std::clamp(firstRow, 0, endRow);
    const bool ignoreAlpha = cairo_image_surface_get_format(target) == CAIRO_FORMAT_RGB24;
    cairo_surface_flush(target);
    uint8_t* dst = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target);
    const uint8_t* src = texture.data();
    for (int row = firstRow; row < endRow; ++row) {
        // Engine row 0 is the bottom of the picture; cairo's is the top.
        const uint8_t* s = src + static_cast<size_t>(row) * w * 4;
        uint32_t* d = reinterpret_cast<uint32_t*>(dst + static_cast<size_t>(h - 1 - row) * stride);
        PremultiplyRowFast(s, d, w, ignoreAlpha);
    }
    cairo_surface_mark_dirty_rectangle(target, 0, h - endRow, w, endRow - firstRow);
}

SurfacePtr MultiplySurface(cairo_surface_t* source, cairo_format_t format, uint32_t factors,
                           uint32_t orMask) {
    const int w = cairo_image_surface_get_width(source), h = cairo_image_surface_get_height(source);
    SurfacePtr out(cairo_image_surface_create(format, w, h));
    // Cairo reports failure through an error surface, not a null pointer, so the status must be
    // checked before its data is used.
    if (cairo_surface_status(out.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_surface_flush(source);
    const uint8_t* sdata = cairo_image_surface_get_data(source);
    const int sstride = cairo_image_surface_get_stride(source);
    uint8_t* ddata = cairo_image_surface_get_data(out.get());
    const int dstride = cairo_image_surface_get_stride(out.get());
    for (int y = 0; y < h; ++y)
        MultiplyBytesRow(reinterpret_cast<const uint32_t*>(sdata + static_cast<size_t>(y) * sstride),
                         reinterpret_cast<uint32_t*>(ddata + static_cast<size_t>(y) * dstride), w, factors,
                         orMask);
    cairo_surface_mark_dirty(out.get());
    return out;
}

// Colours can only shrink while alpha stays, so no channel rises above its alpha and the result is
// still premultiplied. The top byte of `tint` is ignored.
SurfacePtr TintSurface(cairo_surface_t* source, uint32_t tint) {
    // The alpha byte multiplies by 255: it stays as it is.
    return MultiplySurface(source, cairo_image_surface_get_format(source), 0xff000000u | (tint & 0xffffff),
                           0);
}

void UnpremultiplyRows(const uint8_t* data, int stride, int width, int height, uint8_t* out) {
    for (int y = 0; y < height; ++y) {
        const uint32_t* s = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        uint8_t* d = out + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, d += 4) {
            const uint32_t p = s[x];
            const uint32_t a = p >> 24;
            uint32_t r = p >> 16 & 0xff, g = p >> 8 & 0xff, b = p & 0xff;
            // Opaque pixels need no division and alpha 0 would divide by zero, so both keep their
            // channels.
            if (a != 255 && a != 0) {
                // Adding a / 2 rounds to nearest: 64 at alpha 128 gives 16384 / 128 = 128.
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            // A channel above its alpha would overflow the byte: 200 at alpha 100 gives 510, which
            // is held at 255 instead of wrapping to 254.
            d[0] = static_cast<uint8_t>(r > 255 ? 255 : r);
            d[1] = static_cast<uint8_t>(g > 255 ? 255 : g);
            d[2] = static_cast<uint8_t>(b > 255 ? 255 : b);
            d[3] = static_cast<uint8_t>(a);
        }
    }
}

}  // namespace zd::render_internal
