#include "render/compositor.h"

#include <cmath>
#include <cstring>

#include "render_fixtures.h"

namespace zd::test {
namespace {

using CompositorTest = RenderTest;

TEST_F(CompositorTest, FrameIsReadableAsWordsPicturesAndPixels) {
    comp.SetBackground({0, 0, 1, 1});
    RectCommand red;
    red.rect = {0, 0, 10, 10};
    red.color = {1, 0, 0, 1};
    Draw(red);

    uint32_t word;
    std::memcpy(&word, comp.FrameData(), 4);
    EXPECT_EQ(word, 0xffff0000u);
    EXPECT_GE(comp.FrameStride(), 160 * 4);

    const zd::Image img = comp.Capture();
    ASSERT_EQ(img.width, 160);
    ASSERT_EQ(img.height, 120);
    EXPECT_EQ(img.rgba[0], 255);
    EXPECT_EQ(img.rgba[2], 0);
    const size_t last = (static_cast<size_t>(119) * 160 + 159) * 4;
    EXPECT_EQ(img.rgba[last + 2], 255);  // blue background at the bottom-right

    EXPECT_TRUE(PixelNear(comp, 5, 5, kRed, 0));
    EXPECT_TRUE(PixelNear(comp, 10, 10, kBlue, 0));
    EXPECT_EQ(comp.PixelAt(-1, 0), Color32{});
    EXPECT_EQ(comp.PixelAt(160, 0), Color32{});
}

TEST_F(CompositorTest, ResizeRefusesSizesItCannotHold) {
    for (auto [w, h] : {std::pair{0, 10}, {10, -1}, {20000, 10}}) {
        Log::Clear();
        EXPECT_FALSE(comp.Resize(w, h));
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "refused"));
        EXPECT_EQ(comp.width(), 160);
        EXPECT_EQ(comp.height(), 120);
    }
    ASSERT_TRUE(comp.Resize(64, 32));
    comp.Render(list);
    EXPECT_EQ(comp.Capture().rgba.size(), 64u * 32 * 4);
}

TEST_F(CompositorTest, RowZeroOfATextureIsDrawnAtTheBottom) {
    auto t = std::make_shared<Texture>(1, 2);
    t->SetPixel32(0, 0, kRed);   // engine row 0
    t->SetPixel32(0, 1, kBlue);  // top row
    t->filterMode = FilterMode::Point;
    Draw(Image(t, {20, 20, 40, 40}));
    EXPECT_TRUE(PixelNear(comp, 40, 25, kBlue, 0));
    EXPECT_TRUE(PixelNear(comp, 40, 55, kRed, 0));
}

TEST_F(CompositorTest, StraightAlphaSurvivesTheRoundTrip) {
    comp.SetBackground({0, 0, 0, 0});
    Draw(Image(Solid(4, 4, {200, 100, 50, 128}), {0, 0, 4, 4}));
    EXPECT_TRUE(PixelNear(comp, 1, 1, {200, 100, 50, 128}, 2));
    EXPECT_EQ(comp.PixelAt(10, 10), Color32{});

    comp.SetBackground({0, 0, 0, 1});
    comp.Render(list);
    EXPECT_TRUE(PixelNear(comp, 1, 1, {100, 50, 25, 255}, 2));
}

TEST_F(CompositorTest, PointFilterKeepsTexelsAndBilinearBlendsThem) {
    auto t = MakeTexture(2, 1, [](int x, int) { return x == 0 ? kBlack : kWhite; });
    t->filterMode = FilterMode::Point;
    Draw(Image(t, {0, 0, 100, 10}));
    EXPECT_TRUE(PixelNear(comp, 49, 5, kBlack, 0));
    EXPECT_TRUE(PixelNear(comp, 50, 5, kWhite, 0));

    t->filterMode = FilterMode::Bilinear;
    comp.Render(list);
    EXPECT_TRUE(PixelNear(comp, 5, 5, kBlack, 0));
    EXPECT_TRUE(PixelNear(comp, 95, 5, kWhite, 0));
    const int mid = comp.PixelAt(50, 5).r;
    EXPECT_GT(mid, 90);
    EXPECT_LT(mid, 165);
    // A ramp, not a step.
    EXPECT_LT(comp.PixelAt(40, 5).r, mid);
    EXPECT_GT(comp.PixelAt(60, 5).r, mid);
}

TEST_F(CompositorTest, RotatedAndScaledPicture) {
    // Left half red, right half green, centred on the local origin.
    auto t = MakeTexture(20, 10, [](int x, int) { return x < 10 ? kRed : kGreen; });
    t->filterMode = FilterMode::Point;
    const Affine m = Affine::Translate(80, 60) * Affine::Rotate(90) * Affine::Scale(2, 2);
    Draw(Image(t, {-10, -5, 20, 10}, m));
    // Turned clockwise a quarter: local +x points down the frame, so red is above the centre.
    EXPECT_TRUE(PixelNear(comp, 80, 45, kRed));
    EXPECT_TRUE(PixelNear(comp, 80, 75, kGreen));
    EXPECT_TRUE(PixelNear(comp, 72, 55, kRed));  // just inside the 20 px wide short side
    EXPECT_TRUE(PixelNear(comp, 95, 60, kBlack, 0));
    EXPECT_TRUE(PixelNear(comp, 80, 15, kBlack, 0));
}

TEST_F(CompositorTest, TintAndAlphaMultiply) {
    struct Case {
        Color tint;
        float alpha;
        Color32 want;
    } cases[] = {
        {{1, 1, 1, 1}, 1, {255, 255, 255, 255}},
        {{1, 0, 0, 1}, 1, {255, 0, 0, 255}},
        {{0, 1, 0, 0.5f}, 0.5f, {0, 64, 0, 255}},
        {{1, 1, 1, 1}, 2.5f, {255, 255, 255, 255}},  // widget alpha above 1 draws opaque
        {{1, 1, 1, 1}, -0.5f, {0, 0, 0, 255}},       // below 0 draws nothing
    };
    auto white = Solid(8, 8, kWhite);
    for (const Case& c : cases) {
        ImageCommand cmd = Image(white, {0, 0, 8, 8});
        cmd.tint = c.tint;
        cmd.alpha = c.alpha;
        Draw(cmd);
        EXPECT_TRUE(PixelNear(comp, 4, 4, c.want))
            << "tint " << c.tint.r << "," << c.tint.g << " alpha " << c.alpha;
    }
}

TEST_F(CompositorTest, UnscaledPicturesLandOnWholePixels) {
    Draw(Image(Solid(10, 10, kRed), {0, 0, 10, 10}, Affine::Translate(10.4f, 20.6f)));
    // Snapped to (10, 21): hard edges, no half-covered columns.
    EXPECT_TRUE(PixelNear(comp, 10, 21, kRed, 0));
    EXPECT_TRUE(PixelNear(comp, 19, 30, kRed, 0));
    EXPECT_TRUE(PixelNear(comp, 20, 25, kBlack, 0));
    EXPECT_TRUE(PixelNear(comp, 15, 20, kBlack, 0));
}

TEST_F(CompositorTest, AStillScaledPictureLooksTheSameFromItsCachedCopy) {
    auto t = MakeTexture(16, 16, [](int x, int y) {
        return Color32{uint8_t(x * 16), uint8_t(y * 16), 128, uint8_t(128 + x * 8)};
    });
    Draw(Image(t, {0, 0, 16, 16}, Affine::Translate(10, 10) * Affine::Scale(3, 3)));
    const zd::Image direct = comp.Capture();
    EXPECT_EQ(comp.stats().scaleConversions, 0u);
    comp.Render(list);
    comp.Render(list);
    EXPECT_EQ(comp.stats().scaleConversions, 1u);
    const zd::Image cached = comp.Capture();
    int worst = 0;
    for (size_t i = 0; i < direct.rgba.size(); ++i)
        worst = std::max(worst, std::abs(direct.rgba[i] - cached.rgba[i]));
    EXPECT_LE(worst, 2);
}

TEST_F(CompositorTest, EachFrameStartsFromTheBackground) {
    RectCommand red;
    red.rect = {0, 0, 160, 120};
    red.color = {1, 0, 0, 1};
    Draw(red);
    // A translucent full-frame picture must not show the previous frame through it.
    Draw(Image(Solid(160, 120, {0, 0, 255, 128}), {0, 0, 160, 120}));
    EXPECT_TRUE(PixelNear(comp, 80, 60, {0, 0, 128, 255}, 2));
    // An opaque one is the whole frame.
    Draw(Image(Solid(4, 4, kGreen), {0, 0, 4, 4}, Affine::Scale(40, 30)));
    EXPECT_TRUE(PixelNear(comp, 0, 0, kGreen, 0));
    EXPECT_TRUE(PixelNear(comp, 159, 119, kGreen, 0));
}

TEST_F(CompositorTest, NothingDrawnForEmptyOrDegenerateCommands) {
    ImageCommand none = Image(nullptr, {0, 0, 50, 50});
    ImageCommand empty = Image(std::make_shared<Texture>(0, 0), {0, 0, 50, 50});
    ImageCommand flat = Image(Solid(2, 2, kRed), {0, 0, 50, 50}, Affine::Scale(0, 1));
    ImageCommand noArea = Image(Solid(2, 2, kRed), {0, 0, 0, 50});
    for (const ImageCommand& c : {none, empty, flat, noArea}) {
        Draw(c);
        EXPECT_TRUE(PixelNear(comp, 10, 10, kBlack, 0));
    }
    EXPECT_TRUE(Log::Entries().empty());
}

TEST_F(CompositorTest, NonFiniteTransformIsSkippedWithOneWarning) {
    ImageCommand bad = Image(Solid(2, 2, kRed), {0, 0, 50, 50}, Affine::Translate(NAN, 0));
    RectCommand good;
    good.rect = {60, 0, 10, 10};
    list.Add(bad);
    list.Add(good);
    for (int i = 0; i < 3; ++i) comp.Render(list);
    EXPECT_TRUE(PixelNear(comp, 10, 10, kBlack, 0));
    EXPECT_TRUE(PixelNear(comp, 65, 5, kWhite, 0));
    ASSERT_EQ(Log::Entries().size(), 1u);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "not finite"));
}

}  // namespace
}  // namespace zd::test
