#pragma once
// Small canvases for the paint kernel tests: a buffer with its view, pixel access, and pictures
// drawn as text (top row first, as the canvas is shown) so a test can state a stamp's shape.
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/math.h"
#include "game/paint/canvas.h"

namespace zd::paint::testing {

constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kClear{0, 0, 0, 0};

struct TestCanvas {
    int width;
    int height;
    std::vector<uint8_t> pixels;

    TestCanvas(int w, int h, Color32 fill = kWhite) : width(w), height(h), pixels(size_t(w) * h * 4) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) Set(x, y, fill);
    }
    /// Rows given top row first; each character is looked up in `legend`.
    TestCanvas(const std::vector<std::string>& rows, const std::map<char, Color32>& legend)
        : TestCanvas(static_cast<int>(rows[0].size()), static_cast<int>(rows.size())) {
        for (int r = 0; r < height; ++r)
            for (int x = 0; x < width; ++x) Set(x, height - 1 - r, legend.at(rows[r][x]));
    }

    Canvas View() { return Canvas{pixels, width, height}; }
    Color32 At(int x, int y) const {
        const uint8_t* p = pixels.data() + (size_t(y) * width + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    void Set(int x, int y, Color32 c) { std::memcpy(pixels.data() + (size_t(y) * width + x) * 4, &c, 4); }

    /// '#' where the pixel differs from `before`, '.' elsewhere; top row first.
    std::vector<std::string> Changed(const TestCanvas& before) const {
        std::vector<std::string> rows;
        for (int y = height - 1; y >= 0; --y) {
            std::string row;
            for (int x = 0; x < width; ++x) row += At(x, y) == before.At(x, y) ? '.' : '#';
            rows.push_back(row);
        }
        return rows;
    }
};

/// One lock byte per pixel (first of four), from rows top first: '1' paintable, '0' not, '2' odd.
inline std::vector<uint8_t> LockMask(const std::vector<std::string>& rows) {
    const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
    std::vector<uint8_t> mask(size_t(w) * h * 4, 0);
    for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x)
            mask[(size_t(h - 1 - r) * w + x) * 4] = static_cast<uint8_t>(rows[r][x] - '0');
    return mask;
}

}  // namespace zd::paint::testing
