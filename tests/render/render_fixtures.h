#pragma once
// Small pictures and pixel checks shared by the renderer tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/texture.h"
#include "platform/log.h"
#include "render/compositor.h"
#include "render/draw_list.h"

namespace zd::test {

/// A texture whose pixel (x, y) is `at(x, y)` with y counted from the TOP of the picture, so
/// fixtures read the way they look; it is stored bottom row first as the engine does.
inline TexturePtr MakeTexture(int w, int h, const std::function<Color32(int x, int y)>& at) {
    auto t = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel32(x, h - 1 - y, at(x, y));
    t->Apply();
    return t;
}

inline TexturePtr Solid(int w, int h, Color32 c) {
    return MakeTexture(w, h, [c](int, int) { return c; });
}

/// Opaque white inside the inscribed circle, transparent outside (the shape of a nail mask).
inline TexturePtr CircleMask(int size) {
    return MakeTexture(size, size, [size](int x, int y) {
        const float dx = x + 0.5f - size / 2.0f, dy = y + 0.5f - size / 2.0f;
        const bool in = dx * dx + dy * dy <= size * size / 4.0f;
        return Color32{255, 255, 255, static_cast<uint8_t>(in ? 255 : 0)};
    });
}

inline ImageCommand Image(TexturePtr t, Rect r, Affine m = {}) {
    ImageCommand c;
    c.texture = std::move(t);
    c.rect = r;
    c.transform = m;
    return c;
}

/// Each channel within `tol` of `want`.
inline ::testing::AssertionResult PixelNear(const Compositor& comp, int x, int y, Color32 want, int tol = 3) {
    const Color32 got = comp.PixelAt(x, y);
    const int d[4] = {got.r - want.r, got.g - want.g, got.b - want.b, got.a - want.a};
    for (int v : d)
        if (std::abs(v) > tol)
            return ::testing::AssertionFailure()
                   << "pixel (" << x << ", " << y << ") is " << int(got.r) << "," << int(got.g) << ","
                   << int(got.b) << "," << int(got.a) << ", expected " << int(want.r) << "," << int(want.g)
                   << "," << int(want.b) << "," << int(want.a) << " +-" << tol;
    return ::testing::AssertionSuccess();
}

constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kWhite{255, 255, 255, 255};

/// Keeps the log quiet and empty for each test.
class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetStderr(false);
        Log::Clear();
    }
    Compositor comp{160, 120};
    DrawList list;

    void Draw(DrawCommand c) {
        list.Clear();
        list.Add(std::move(c));
        comp.Render(list);
    }
};

}  // namespace zd::test
