// Textures are converted once per upload, never per frame, and leave the cache when they die.
#include <fstream>

#include "platform/image.h"
#include "platform/log.h"
#include "platform/test_files.h"
#include "render_fixtures.h"

namespace zd::test {
namespace {

using TextureCacheTest = RenderTest;

TEST_F(TextureCacheTest, ConvertsOncePerUpload) {
    auto t = Solid(8, 8, kRed);
    list.Add(Image(t, {0, 0, 8, 8}));
    list.Add(Image(t, {20, 0, 16, 16}, Affine::Rotate(10)));
    for (int i = 0; i < 4; ++i) comp.Render(list);
    EXPECT_EQ(comp.stats().conversions, 1u);

    // New bytes appear only after Apply, and are converted once however often they are drawn.
    std::vector<uint8_t> green(8 * 8 * 4);
    for (size_t i = 0; i < green.size(); i += 4) green[i + 1] = green[i + 3] = 255;
    ASSERT_TRUE(t->LoadRawTextureData(green.data(), green.size()));
    t->Apply();
    comp.Render(list);
    comp.Render(list);
    EXPECT_EQ(comp.stats().conversions, 2u);
    EXPECT_TRUE(PixelNear(comp, 4, 4, kGreen, 0));

    // A pixel set and applied shows in the next frame, at the picture's bottom row (texture row 0).
    t->SetPixel32(0, 0, kBlue);
    t->Apply();
    comp.Render(list);
    EXPECT_EQ(comp.stats().conversions, 3u);
    EXPECT_TRUE(PixelNear(comp, 0, 7, kBlue, 0));
}

TEST_F(TextureCacheTest, DeadTexturesLeaveTheCache) {
    auto a = Solid(4, 4, kRed), b = Solid(4, 4, kGreen);
    list.Add(Image(a, {0, 0, 4, 4}));
    list.Add(Image(b, {10, 0, 4, 4}));
    comp.Render(list);
    EXPECT_EQ(comp.stats().cachedTextures, 2u);
    list.Clear();
    a.reset();
    comp.Render(list);
    EXPECT_EQ(comp.stats().cachedTextures, 1u);
}

// Converted pictures share one budget with the copies: pictures not drawn for a while go first,
// and one drawn again is converted again.
TEST_F(TextureCacheTest, ConvertedPicturesStayUnderOneBudget) {
    constexpr int kSide = 1024;  // 4 MiB a picture
    std::vector<TexturePtr> pictures;
    for (int i = 0; i < 24; ++i) pictures.push_back(Solid(kSide, kSide, i % 2 ? kRed : kGreen));
    for (const TexturePtr& t : pictures) {
        list.Clear();
        list.Add(Image(t, {0, 0, 64, 64}));
        comp.Render(list);
    }
    for (int i = 0; i < 8; ++i) comp.Render(list);  // a sweep
    EXPECT_LE(comp.stats().keptBytes, size_t{64} << 20);
    EXPECT_LT(comp.stats().cachedTextures, pictures.size());
    const uint64_t converted = comp.stats().conversions;
    EXPECT_EQ(converted, pictures.size());

    // The last one drawn is still there; the first is converted again.
    for (size_t i : {pictures.size() - 1, size_t{0}}) {
        list.Clear();
        list.Add(Image(pictures[i], {0, 0, 64, 64}));
        comp.Render(list);
    }
    EXPECT_EQ(comp.stats().conversions, converted + 1);
    EXPECT_TRUE(PixelNear(comp, 10, 10, kGreen, 0));
}

// A picture read from its file is kept once: converted, its own pixels go, and come back from the
// file when something reads them. One that was written to keeps its pixels.
TEST_F(TextureCacheTest, PicturesFromFilesKeepOnlyTheConvertedCopy) {
    test::TempDir dir;
    zd::Image img;
    img.width = img.height = 4;
    img.rgba.assign(4 * 4 * 4, 255);
    img.rgba[0] = 0;  // top-left: cyan
    ASSERT_TRUE(WritePng(dir / "pic.png", img));
    auto fromFile = Texture::FromPngFile(dir / "pic.png", 4, 4, "pic");
    auto written = Texture::FromPngFile(dir / "pic.png", 4, 4, "pic");
    written->SetPixel32(3, 0, kRed);  // bottom-right
    list.Add(Image(fromFile, {0, 0, 4, 4}));
    list.Add(Image(written, {10, 0, 4, 4}));
    comp.Render(list);
    EXPECT_FALSE(fromFile->pixelsRead());
    EXPECT_TRUE(written->pixelsRead());
    EXPECT_TRUE(PixelNear(comp, 0, 0, Color32{0, 255, 255, 255}, 0));
    EXPECT_TRUE(PixelNear(comp, 13, 3, kRed, 0));
    EXPECT_EQ(fromFile->GetPixel32(0, 3).r, 0) << "read again from the file";
    EXPECT_EQ(written->GetPixel32(3, 0).g, 0);
}

// A screen that closed leaves its pictures and their copies behind; the renderer lets go of what
// was not drawn lately and keeps what the screen now shown draws.
TEST_F(TextureCacheTest, PicturesNotDrawnLatelyAreLetGo) {
    auto gone = Solid(64, 64, kRed), shown = Solid(64, 64, kGreen);
    ImageCommand tinted = Image(gone, {0, 0, 64, 64});
    tinted.tint = Color{0, 0, 1, 1};
    list.Add(tinted);
    list.Add(Image(shown, {100, 0, 64, 64}));
    comp.Render(list);
    const size_t both = comp.stats().keptBytes;
    list.Clear();
    list.Add(Image(shown, {100, 0, 64, 64}));
    for (int i = 0; i < 6; ++i) comp.Render(list);

    comp.DropUnused(10);  // drawn within the last ten frames: nothing goes
    EXPECT_EQ(comp.stats().keptBytes, both);
    comp.DropUnused(5);
    EXPECT_EQ(comp.stats().cachedTextures, 1u);
    EXPECT_EQ(comp.stats().keptBytes, size_t{64} * 64 * 4);  // the green picture, no copies

    const uint64_t conversions = comp.stats().conversions;
    list.Add(tinted);
    comp.Render(list);
    EXPECT_EQ(comp.stats().conversions, conversions + 1) << "only the red one is converted again";
    EXPECT_TRUE(PixelNear(comp, 10, 10, kBlack, 0));  // red under a blue tint
    EXPECT_TRUE(PixelNear(comp, 110, 10, kGreen, 0));
}

// The pictures a frame shows for the first time are read from their files side by side; each still
// shows its own pixels, and a file that cannot be read is a transparent picture with an error line.
TEST_F(TextureCacheTest, NewPicturesOfAFrameAreReadTogether) {
    test::TempDir dir;
    const Color32 colours[] = {
        kRed, kGreen, kBlue, kWhite, Color32{255, 255, 0, 255}, Color32{0, 255, 255, 255}};
    std::vector<TexturePtr> pictures;
    for (size_t i = 0; i < std::size(colours); ++i) {
        zd::Image img;
        img.width = img.height = 8;
        for (int p = 0; p < 64; ++p)
            img.rgba.insert(img.rgba.end(), {colours[i].r, colours[i].g, colours[i].b, colours[i].a});
        const std::string file = dir / ("pic" + std::to_string(i) + ".png");
        ASSERT_TRUE(WritePng(file, img));
        pictures.push_back(Texture::FromPngFile(file, 8, 8, "pic"));
        list.Add(Image(pictures.back(), {float(i) * 10, 0, 8, 8}));
    }
    std::ofstream(dir / "broken.png") << "not a picture";
    pictures.push_back(Texture::FromPngFile(dir / "broken.png", 8, 8, "broken"));
    list.Add(Image(pictures.back(), {0, 20, 8, 8}));

    Log::Clear();
    comp.Render(list);
    for (size_t i = 0; i < std::size(colours); ++i)
        EXPECT_TRUE(PixelNear(comp, int(i) * 10 + 4, 4, colours[i], 0)) << "picture " << i;
    EXPECT_TRUE(PixelNear(comp, 4, 24, kBlack, 0));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Cannot read picture 'broken'"));
}

TEST_F(TextureCacheTest, TintedCopiesAreMadeOncePerTint) {
    auto white = Solid(4, 4, kWhite);
    for (Color tint : {Color{1, 0, 0, 1}, Color{0, 0, 1, 1}}) {
        ImageCommand c = Image(white, {0, 0, 4, 4});
        c.tint = tint;
        list.Add(c);
    }
    for (int i = 0; i < 3; ++i) comp.Render(list);
    EXPECT_EQ(comp.stats().tintConversions, 2u);
    EXPECT_EQ(comp.stats().conversions, 1u);
}

TEST_F(TextureCacheTest, ResampledCopyOnlyForAStillOrReturningSize) {
    auto t = Solid(16, 16, kRed);
    auto at = [&](float scale) { Draw(Image(t, {0, 0, 16, 16}, Affine::Scale(scale, scale))); };
    // Growing every frame: drawn scaled directly, no copies.
    for (int i = 0; i < 5; ++i) at(5.0f + i * 0.1f);
    EXPECT_EQ(comp.stats().scaleConversions, 0u);
    // Settled: one copy, reused from then on.
    for (int i = 0; i < 5; ++i) at(6);
    EXPECT_EQ(comp.stats().scaleConversions, 1u);
    EXPECT_TRUE(PixelNear(comp, 95, 95, kRed, 0));
    EXPECT_TRUE(PixelNear(comp, 96, 96, kBlack, 0));

    // Breathing between sizes, as a looping tween: each size is copied when it comes back, and
    // from the second cycle on nothing is resampled any more.
    const float cycle[] = {5.0f, 5.25f, 5.5f, 5.75f, 5.5f, 5.25f};
    for (int c = 0; c < 2; ++c)
        for (float s : cycle) at(s);
    const uint64_t copies = comp.stats().scaleConversions;
    EXPECT_EQ(copies, 1u + 4u);
    for (int c = 0; c < 3; ++c)
        for (float s : cycle) at(s);
    EXPECT_EQ(comp.stats().scaleConversions, copies);
    // The cycle ends at 5.25 times 16 pixels.
    EXPECT_TRUE(PixelNear(comp, 83, 83, kRed, 0));
    EXPECT_TRUE(PixelNear(comp, 84, 84, kBlack, 0));

    // The same for a turned picture (a tilted hint pulsing): its copies are made for turns and
    // sizes in small steps, so a cycle comes back to them although frame times never repeat
    // exactly.
    auto hint = Solid(40, 40, kRed);
    auto turned = [&](float scale) {
        Draw(Image(hint, {-20, -20, 40, 40},
                   Affine::Translate(80, 60) * Affine::Rotate(-60) * Affine::Scale(scale, scale)));
    };
    const float pulse[] = {1.0f, 1.0137f, 1.0291f, 1.0442f, 1.0291f, 1.0137f};
    for (int c = 0; c < 2; ++c)
        for (float s : pulse) turned(s + 1e-5f * float(c));
    const uint64_t turnedCopies = comp.stats().scaleConversions;
    for (int c = 2; c < 5; ++c)
        for (float s : pulse) turned(s + 1e-5f * float(c));
    EXPECT_EQ(comp.stats().scaleConversions, turnedCopies);
    EXPECT_TRUE(PixelNear(comp, 80, 60, kRed, 0));

    // A small picture (a sparkle) is copied at every new size at once.
    auto small = Solid(8, 8, kRed);
    for (int i = 0; i < 4; ++i) Draw(Image(small, {0, 0, 8, 8}, Affine::Scale(2.0f + i, 2.0f + i)));
    EXPECT_EQ(comp.stats().scaleConversions, turnedCopies + 4);
}

TEST_F(TextureCacheTest, PaintUploadedByRowsShowsWhereverItLands) {
    // A clear canvas with a dab of paint, drawn as it is; then rows painted far from the dab and
    // uploaded alone, as the painter does, while the whole frame stays on screen.
    auto canvas = MakeTexture(32, 32, [](int x, int y) {
        return x < 4 && y < 4 ? kRed : Color32{255, 255, 255, 0};
    });
    Draw(Image(canvas, {0, 0, 32, 32}, Affine::Translate(10, 10)));
    Draw(Image(canvas, {0, 0, 32, 32}, Affine::Translate(10, 10)));
    EXPECT_TRUE(PixelNear(comp, 11, 11, kRed, 0));
    EXPECT_TRUE(PixelNear(comp, 38, 38, kBlack, 0));
    for (int y = 0; y < 3; ++y)  // texture rows count from the bottom: the picture's bottom rows
        for (int x = 26; x < 32; ++x) canvas->SetPixel32(x, y, kGreen);
    canvas->ApplyRows(0, 3);
    comp.Render(list);
    EXPECT_EQ(comp.stats().rowConversions, 1u);
    EXPECT_TRUE(PixelNear(comp, 38, 40, kGreen, 0));
    EXPECT_TRUE(PixelNear(comp, 11, 11, kRed, 0));
    // Wiped again: the frame shows the clear canvas there once more.
    for (int y = 0; y < 3; ++y)
        for (int x = 26; x < 32; ++x) canvas->SetPixel32(x, y, {255, 255, 255, 0});
    canvas->ApplyRows(0, 3);
    comp.Render(list);
    EXPECT_TRUE(PixelNear(comp, 38, 40, kBlack, 0));
}

TEST_F(TextureCacheTest, ManyTurnedCopiesOfOneSpriteInAFrame) {
    // Sixty turns of one sparkle get their copies; then more turns join in one frame, and the
    // cache pushes out copies that the same frame is about to draw.
    comp.Resize(400, 300);
    auto sparkle = Solid(6, 6, kRed);
    auto add = [&](int i) {
        list.Add(Image(
            sparkle, {-3, -3, 6, 6},
            Affine::Translate(20.0f + (i % 10) * 40, 20.0f + (i / 10) * 35) * Affine::Rotate(i * 4.0f + 1)));
    };
    for (int i = 0; i < 60; ++i) add(i);
    comp.Render(list);
    comp.Render(list);
    for (int i = 60; i < 80; ++i) add(i);
    for (int frame = 0; frame < 3; ++frame) {
        comp.Render(list);
        EXPECT_TRUE(PixelNear(comp, 20, 20, kRed, 8)) << frame;
        EXPECT_TRUE(PixelNear(comp, 380, 265, kRed, 8)) << frame;
    }
}

TEST_F(TextureCacheTest, Rgb24TexturesDrawOpaque) {
    auto t = std::make_shared<Texture>(4, 4, TextureFormat::RGB24);
    std::vector<uint8_t> bytes(4 * 4 * 4, 0);
    for (size_t i = 0; i < bytes.size(); i += 4) bytes[i + 2] = 255;  // blue, alpha bytes left at 0
    ASSERT_TRUE(t->LoadRawTextureData(bytes.data(), bytes.size()));
    t->Apply();
    Draw(Image(t, {0, 0, 4, 4}));
    EXPECT_TRUE(PixelNear(comp, 2, 2, kBlue, 0));
}

}  // namespace
}  // namespace zd::test
