// Uploading a picture converts it exactly, on every machine's path, and an upload of some rows
// converts only those rows into what the renderer keeps.
#include <cstring>
#include <vector>

#include "render/internal/premultiply.h"
#include "render_fixtures.h"

namespace zd::test {
namespace {

using render_internal::PremultiplyRowScalar;

TEST(PremultiplyTest, EveryPathEqualsTheFormulaForEveryColourAndAlpha) {
    // Every (channel, alpha) pair, in rows of every length up to past two AVX-512 blocks, so the
    // vector bodies and the tails all run.
    std::vector<uint8_t> rgba;
    for (int a = 0; a < 256; ++a)
        for (int c = 0; c < 256; ++c)
            rgba.insert(rgba.end(), {uint8_t(c), uint8_t(255 - c), uint8_t(c * 7), uint8_t(a)});
    const int n = int(rgba.size() / 4);
    // Every vector path this processor has (SSE2, AVX2, AVX-512 or NEON), and the one chosen.
    std::vector<render_internal::PremultiplyRowPath> paths = render_internal::PremultiplyRowPaths();
    paths.push_back({"chosen", render_internal::PremultiplyRowFast});
    for (const auto& [name, row] : paths)
        for (bool opaque : {false, true}) {
            std::vector<uint32_t> want(static_cast<size_t>(n)), got(static_cast<size_t>(n));
            PremultiplyRowScalar(rgba.data(), want.data(), n, opaque);
            row(rgba.data(), got.data(), n, opaque);
            EXPECT_EQ(got, want) << name << " opaque " << opaque;
            for (int w = 0; w <= 35; ++w) {
                std::vector<uint32_t> tail(size_t(w) + 1, 0xdeadbeef);
                row(rgba.data() + 4 * 1000, tail.data(), w, opaque);
                EXPECT_TRUE(std::equal(tail.begin(), tail.begin() + w, want.begin() + 1000))
                    << name << " " << w;
                EXPECT_EQ(tail[size_t(w)], 0xdeadbeef) << name << " wrote past the row of " << w;
            }
        }
    // Spot checks of the formula itself: c * a / 255 rounded, the channels swapped into 0xAARRGGBB.
    const uint8_t px[4] = {200, 100, 50, 128};
    uint32_t word = 0;
    PremultiplyRowScalar(px, &word, 1, false);
    EXPECT_EQ(word, 0x80643219u);  // 200*128/255 = 100.4, 100*128/255 = 50.2, 50*128/255 = 25.1
}

TEST(PremultiplyTest, TintsAndFadesMultiplyEveryByteExactly) {
    // Every byte value against factors of every kind, in rows long enough for every path's tail.
    std::vector<uint32_t> words;
    for (uint32_t v = 0; v < 256; ++v) words.push_back(v | (255 - v) << 8 | (v * 7 & 0xff) << 16 | v << 24);
    const uint32_t factors[] = {0xff0080c0u, 0x7f7f7f7fu, 0x01010101u, 0xffffffffu, 0x00000000u};
    for (uint32_t f : factors)
        for (uint32_t orMask : {0u, 0xff000000u})
            for (int w : {256, 255, 13, 7, 3, 1}) {
                std::vector<uint32_t> want(static_cast<size_t>(w)), got(static_cast<size_t>(w));
                render_internal::MultiplyBytesRowScalar(words.data(), want.data(), w, f, orMask);
                render_internal::MultiplyBytesRow(words.data(), got.data(), w, f, orMask);
                EXPECT_EQ(got, want) << std::hex << f << " " << orMask << std::dec << " " << w;
            }
    uint32_t out = 0;
    const uint32_t in = 0x80c8643cu;  // a 128, r 200, g 100, b 60
    render_internal::MultiplyBytesRowScalar(&in, &out, 1, 0xff808080u, 0);
    EXPECT_EQ(out, 0x8064321eu);  // alpha kept, colours halved (x * 128 / 255 rounded)
}

// The frame of a compositor with a transparent background shows a picture drawn at its own size
// exactly as converted.
std::vector<uint32_t> Shown(Compositor& comp, const TexturePtr& t) {
    DrawList list;
    list.Add(Image(t, {0, 0, float(t->width()), float(t->height())}));
    comp.SetBackground({0, 0, 0, 0});
    comp.Render(list);
    std::vector<uint32_t> out;
    for (int y = 0; y < t->height(); ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(comp.FrameData() + size_t(y) * size_t(comp.FrameStride()));
        out.insert(out.end(), row, row + t->width());
    }
    return out;
}

TEST(UploadRowsTest, ChangedRowsAreConvertedAloneAndShowAsAWholeConversionWould) {
    Log::SetStderr(false);
    struct Case {
        const char* what;
        Color32 start, paint;
        bool rowsOnly;  // converted by rows (else whole, as the picture's opacity changed)
    };
    const Case cases[] = {
        {"see-through picture", {10, 20, 30, 128}, {250, 0, 0, 200}, true},
        {"opaque picture painted opaque", {10, 20, 30, 255}, {0, 250, 0, 255}, true},
        {"opaque picture painted see-through", {10, 20, 30, 255}, {0, 0, 250, 100}, false},
    };
    for (const Case& c : cases) {
        auto canvas = Solid(37, 60, c.start);
        Compositor comp(64, 64);
        Shown(comp, canvas);
        const CompositorStats before = comp.stats();
        // The painter's way: new bytes for rows 20..27 of its buffer, then those rows applied.
        std::vector<uint8_t> pixels(canvas->data(), canvas->data() + canvas->byteSize());
        for (int y = 20; y < 28; ++y)
            for (int x = 3; x < 30; ++x) std::memcpy(&pixels[(size_t(y) * 37 + size_t(x)) * 4], &c.paint, 4);
        ASSERT_TRUE(canvas->LoadRawTextureRows(pixels.data(), pixels.size(), 20, 8));
        canvas->ApplyRows(20, 8);
        const std::vector<uint32_t> partial = Shown(comp, canvas);
        EXPECT_EQ(comp.stats().rowConversions - before.rowConversions, c.rowsOnly ? 1u : 0u) << c.what;
        EXPECT_EQ(comp.stats().conversions - before.conversions, c.rowsOnly ? 0u : 1u) << c.what;
        EXPECT_EQ(std::memcmp(canvas->data(), pixels.data(), pixels.size()), 0) << c.what;
        Compositor fresh(64, 64);
        EXPECT_EQ(partial, Shown(fresh, canvas)) << c.what;
    }
}

TEST(UploadRowsTest, ManyAppliesSinceTheLastFrameConvertTheWholePicture) {
    Log::SetStderr(false);
    auto canvas = Solid(8, 40, {10, 20, 30, 128});
    Compositor comp(16, 48);
    Shown(comp, canvas);
    // More row applies than the texture remembers between two frames: the rows are unknown.
    for (int i = 0; i < 20; ++i) {
        canvas->SetPixel32(1, i * 2, {255, 255, 255, 255});
        canvas->ApplyRows(i * 2, 1);
    }
    const uint64_t before = comp.stats().conversions;
    const std::vector<uint32_t> shown = Shown(comp, canvas);
    EXPECT_EQ(comp.stats().conversions, before + 1);
    Compositor fresh(16, 48);
    EXPECT_EQ(shown, Shown(fresh, canvas));
    // Rows out of range are cut to the texture; a wrong buffer size is refused.
    std::vector<uint8_t> bytes(canvas->byteSize(), 0);
    EXPECT_TRUE(canvas->LoadRawTextureRows(bytes.data(), bytes.size(), 35, 1000));
    EXPECT_FALSE(canvas->LoadRawTextureRows(bytes.data(), bytes.size() - 4, 0, 1));
}

}  // namespace
}  // namespace zd::test
