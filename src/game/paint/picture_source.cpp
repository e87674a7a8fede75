/*
 * Reads a picture into a flat RGBA byte buffer through a callback that returns one float colour
 * per coordinate. Neither source maker copies pixels: one closure keeps a view, the other a
 * reference.
 */
#include "game/paint/picture_source.h"

namespace zd::paint {

uint8_t ChannelToByte(float value) {
    const float scaled = value * 255.0f;
    // The negated test is also true for NaN, which a plain `scaled <= 0.0f` would let through to
    // the cast.
    if (!(scaled > 0.0f)) return 0;
    if (scaled >= 255.0f) return 255;
    return static_cast<uint8_t>(scaled);
}

PixelSource SourceFromBytes(std::span<const uint8_t> rgba, int width, int height) {
    return [rgba, width, height](int x, int y) -> Color {
        if (x < 0 || y < 0 || x >= width || y >= height) return Color{0, 0, 0, 0};
        const size_t p = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        // Covers an array shorter than its stated size: for 2 x 2 with 12 bytes, pixel (1, 1) has
        // p = 12, and 16 > 12.
        if (p + 4 > rgba.size()) return Color{0, 0, 0, 0};
        return Color{rgba[p] / 255.0f, rgba[p + 1] / 255.0f, rgba[p + 2] / 255.0f, rgba[p + 3] / 255.0f};
    };
}

PixelSource SourceOf(const Texture& picture) {
    return [&picture](int x, int y) { return picture.GetPixel(x, y); };
}

std::vector<uint8_t> ReadPictureBytes(const PixelSource& picture, int width, int height, PixelOrder order) {
    if (width <= 0 || height <= 0 || !picture) return {};
    std::vector<uint8_t> out(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    const bool rows = order == PixelOrder::Rows;
    // Pixels are read in the order they are stored, as the reader loops of each buffer give it.
    const int outer = rows ? height : width, inner = rows ? width : height;
    uint8_t* p = out.data();
    for (int a = 0; a < outer; ++a)
        for (int b = 0; b < inner; ++b, p += 4) {
            // p only moves forward, so the argument order alone sets the layout: in Columns with
            // height 3, pixel (1, 0) lands at byte 12.
            const Color c = rows ? picture(b, a) : picture(a, b);
            p[0] = ChannelToByte(c.r);
            p[1] = ChannelToByte(c.g);
            p[2] = ChannelToByte(c.b);
            p[3] = ChannelToByte(c.a);
        }
    return out;
}

}  // namespace zd::paint
