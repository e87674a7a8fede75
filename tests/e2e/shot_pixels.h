#pragma once
// Reading single pixels of the pictures a run leaves, for checks of what the screen shows.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/image.h"

namespace zd::test {

/// One pixel; all -1 when the picture could not be read.
struct Rgba {
    int r, g, b, a;
    /// Grey enough to be a muted or locked picture (never true for an unread one).
    bool Greyish() const {
        return r >= 0 && std::abs(r - g) < 40 && std::abs(g - b) < 40 && std::abs(r - b) < 40;
    }
};

inline Rgba PixelAt(const zd::Image& img, int x, int y) {
    const uint8_t* p = img.rgba.data() + (static_cast<size_t>(y) * img.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

inline Rgba PixelAt(const std::string& png, int x, int y) {
    zd::Image img;
    if (!zd::ReadPng(png, img)) return {-1, -1, -1, -1};
    return PixelAt(img, x, y);
}

}  // namespace zd::test
