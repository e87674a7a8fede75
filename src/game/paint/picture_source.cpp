#include "game/paint/picture_source.h"

namespace zd::paint {

uint8_t ChannelToByte(float value) {
    const float scaled = value * 255.0f;
    if (!(scaled > 0.0f)) return 0;
    if (scaled >= 255.0f) return 255;
    return static_cast<uint8_t>(scaled);
}

PixelSource SourceFromBytes(std::span<const uint8_t> rgba, int width, int height) {
    return [rgba, width, height](int x, int y) -> Color {
        if (x < 0 || y < 0 || x >= width || y >= height) return Color{0, 0, 0, 0};
        const size_t p = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        if (p + 4 > rgba.size()) return Color{0, 0, 0, 0};
        return Color{rgba[p] / 255.0f, rgba[p + 1] / 255.0f, rgba[p + 2] / 255.0f, rgba[p + 3] / 255.0f};
    };
}

}  // namespace zd::paint
