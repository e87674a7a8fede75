/*
 * Renders small command lists into a 160 x 120 frame and checks chosen pixels, so each test pins
 * down one drawing rule. Draw renders the given command by itself and leaves it in list, so a
 * following comp.Render(list) repeats that frame; list.Add followed by comp.Render stacks
 * commands, later ones on top. Where no background is set, uncovered pixels are opaque black. Some
 * tests render an unchanged list several times, because the compositor may switch to converted
 * copies of still pictures, and the switch must not show.
 */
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

    // The first pixel is compared as one native 32-bit word, so the check does not depend on byte
    // order: alpha is the top byte, then red, green and blue. Capture below returns bytes in R, G,
    // B, A order instead.
    uint32_t word;
    std::memcpy(&word, comp.FrameData(), 4);
    EXPECT_EQ(word, 0xffff0000u);
    // Rows may be padded, so the stride is only bounded from below by 160 pixels of 4 bytes.
    EXPECT_GE(comp.FrameStride(), 160 * 4);

    const zd::Image img = comp.Capture();
    ASSERT_EQ(img.width, 160);
    ASSERT_EQ(img.height, 120);
    EXPECT_EQ(img.rgba[0], 255);
    EXPECT_EQ(img.rgba[2], 0);
    // Captured rows follow each other without padding: the last pixel starts at byte (119 * 160 +
    // 159) * 4 = 76796, so its blue is byte 76798.
    const size_t last = (static_cast<size_t>(119) * 160 + 159) * 4;
    EXPECT_EQ(img.rgba[last + 2], 255);  // blue background at the bottom-right

    EXPECT_TRUE(PixelNear(comp, 5, 5, kRed, 0));
    // A rectangle of width 10 at 0 covers pixels 0 to 9, so (10, 10) is already background.
    EXPECT_TRUE(PixelNear(comp, 10, 10, kBlue, 0));
    EXPECT_EQ(comp.PixelAt(-1, 0), Color32{});
    EXPECT_EQ(comp.PixelAt(160, 0), Color32{});
}

TEST_F(CompositorTest, ResizeRefusesSizesItCannotHold) {
    for (auto [w, h] : {std::pair{0, 10}, {10, -1}, {20000, 10}}) {
        // Cleared for each size, so that an error logged for the previous one cannot satisfy the
        // check. A refused size must also leave the old frame size in force.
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
    // Point filtering keeps the two texels unmixed, so exact colours can be expected: y 20 to 39
    // shows row 1 and y 40 to 59 shows row 0.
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
    // Over opaque black each channel is scaled by 128 / 255: 200 becomes about 100, 100 about 50
    // and 50 about 25.
    EXPECT_TRUE(PixelNear(comp, 1, 1, {100, 50, 25, 255}, 2));
}

TEST_F(CompositorTest, PointFilterKeepsTexelsAndBilinearBlendsThem) {
    auto t = MakeTexture(2, 1, [](int x, int) { return x == 0 ? kBlack : kWhite; });
    t->filterMode = FilterMode::Point;
    Draw(Image(t, {0, 0, 100, 10}));
    EXPECT_TRUE(PixelNear(comp, 49, 5, kBlack, 0));
    EXPECT_TRUE(PixelNear(comp, 50, 5, kWhite, 0));

    // Only the filter mode changes, with no Apply and no new command, so the next Render has to
    // notice it by itself.
    t->filterMode = FilterMode::Bilinear;
    comp.Render(list);
    // The texel centres lie at x = 25 and x = 75. Outside them the edge texel is held, so pixels 5
    // and 95 stay pure.
    EXPECT_TRUE(PixelNear(comp, 5, 5, kBlack, 0));
    EXPECT_TRUE(PixelNear(comp, 95, 5, kWhite, 0));
    // The centre of pixel 50 is 25.5 of the 50 pixels between the texel centres, so about 51
    // percent white, or 130. The bounds leave room for the filter's own weights.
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
    // The rightmost factor acts first: the picture is scaled to 40 x 20, turned to 20 x 40, then
    // moved, and so covers x 70 to 90 and y 40 to 80.
    const Affine m = Affine::Translate(80, 60) * Affine::Rotate(90) * Affine::Scale(2, 2);
    Draw(Image(t, {-10, -5, 20, 10}, m));
    // Turned clockwise a quarter: local +x points down the frame, so red is above the centre.
    EXPECT_TRUE(PixelNear(comp, 80, 45, kRed));
    EXPECT_TRUE(PixelNear(comp, 80, 75, kGreen));
    EXPECT_TRUE(PixelNear(comp, 72, 55, kRed));  // just inside the 20 px wide short side
    // Without the turn the picture would span x 60 to 100 and cover this pixel.
    EXPECT_TRUE(PixelNear(comp, 95, 60, kBlack, 0));
    EXPECT_TRUE(PixelNear(comp, 80, 15, kBlack, 0));
}

// Tint alpha and command alpha multiply: 255 * 0.5 * 0.5 is 63.75, hence the green of 64. The last
// case expects black straight after an opaque white one, so nothing may remain from the frame
// before.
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
    // Unsnapped, the picture would end at x = 20.4 and begin at y = 20.6, leaving a partly covered
    // column 20 and row 20.
    EXPECT_TRUE(PixelNear(comp, 20, 25, kBlack, 0));
    EXPECT_TRUE(PixelNear(comp, 15, 20, kBlack, 0));
}

TEST_F(CompositorTest, AStillScaledPictureLooksTheSameFromItsCachedCopy) {
    auto t = MakeTexture(16, 16, [](int x, int y) {
        return Color32{uint8_t(x * 16), uint8_t(y * 16), 128, uint8_t(128 + x * 8)};
    });
    // Larger than 64 x 64 on screen (smaller copies are made at once).
    Draw(Image(t, {0, 0, 16, 16}, Affine::Translate(10, 10) * Affine::Scale(5, 5)));
    const zd::Image direct = comp.Capture();
    // The first frame scales the picture directly; the next two together make one copy, and the
    // last of them is what gets compared.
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
    // The 4 x 4 picture scaled by (40, 30) fills 160 x 120 exactly. The corners are checked
    // because softened edges would let the background in there.
    EXPECT_TRUE(PixelNear(comp, 0, 0, kGreen, 0));
    EXPECT_TRUE(PixelNear(comp, 159, 119, kGreen, 0));
}

// Four ways to have nothing to draw: no texture, a texture without pixels, a transform that
// flattens x, and a rectangle of zero width. These count as ordinary input, so the log must stay
// empty too.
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
    // The bad command is met in three frames but may be logged once only, and the rectangle after
    // it in the list must still be drawn.
    for (int i = 0; i < 3; ++i) comp.Render(list);
    EXPECT_TRUE(PixelNear(comp, 10, 10, kBlack, 0));
    EXPECT_TRUE(PixelNear(comp, 65, 5, kWhite, 0));
    ASSERT_EQ(Log::Entries().size(), 1u);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "not finite"));
}

TEST_F(CompositorTest, StillPicturesKeepTheirLookFrameAfterFrame) {
    // An opaque body with see-through spots and a soft border: the opaque middle is copied, the
    // rest blended, and the see-through spots must never be copied over what is below.
    auto card = MakeTexture(120, 100, [](int x, int y) {
        const bool border = x < 6 || y < 6 || x >= 114 || y >= 94;
        // Here y counts down from the top of the picture. With the card placed at (20, 10), spot
        // (60, 50) lands on frame pixel (80, 60) and spot (100, 20) on (120, 30).
        const bool spot = (x == 60 && y == 50) || (x == 100 && y == 20);
        return Color32{0, 0, 255, uint8_t(border || spot ? 128 : 255)};
    });
    RectCommand red;
    red.rect = {0, 0, 160, 120};
    red.color = {1, 0, 0, 1};
    list.Add(red);
    list.Add(Image(card, {0, 0, 120, 100}, Affine::Translate(20, 10)));
    ImageCommand faded = Image(Solid(8, 8, kGreen), {0, 0, 8, 8}, Affine::Translate(140, 100));
    faded.alpha = 0.5f;
    list.Add(faded);
    // Mostly empty: only two far-apart pixels have ink.
    auto sparse = MakeTexture(20, 20, [](int x, int y) {
        return (x == 17 && y == 2) || (x == 3 && y == 15) ? kWhite : Color32{0, 0, 0, 0};
    });
    list.Add(Image(sparse, {0, 0, 20, 20}, Affine::Translate(135, 0)));
    for (int frame = 0; frame < 4; ++frame) {
        comp.Render(list);
        EXPECT_TRUE(PixelNear(comp, 50, 40, kBlue, 0)) << frame;
        EXPECT_TRUE(PixelNear(comp, 80, 60, {128, 0, 127, 255}, 2)) << frame;   // spot at the centre
        EXPECT_TRUE(PixelNear(comp, 120, 30, {128, 0, 127, 255}, 2)) << frame;  // spot off centre
        EXPECT_TRUE(PixelNear(comp, 22, 50, {128, 0, 127, 255}, 2)) << frame;   // border
        EXPECT_TRUE(PixelNear(comp, 144, 104, {128, 128, 0, 255}, 2)) << frame;
        EXPECT_TRUE(PixelNear(comp, 152, 2, kWhite, 0)) << frame;
        // Sparse pixel (3, 15) at offset (135, 0). It also lies on the card's soft border, and
        // white wins because the sparse picture is added later.
        EXPECT_TRUE(PixelNear(comp, 138, 15, kWhite, 0)) << frame;
        EXPECT_TRUE(PixelNear(comp, 145, 10, kRed, 0)) << frame;
    }
}

TEST_F(CompositorTest, PicturesCoveredByAnOpaquePanelStayHidden) {
    comp.Resize(320, 240);
    auto background = Solid(16, 16, kGreen);
    auto panel = Solid(200, 160, kBlue);
    struct Case {
        float alpha;
        FillMethod fill;
        Color32 centre, left;  // at the panel's centre and inside its left edge
    } cases[] = {
        {1, FillMethod::None, kBlue, kBlue},
        {0.5f, FillMethod::None, {0, 128, 127, 255}, {0, 128, 127, 255}},  // see-through: no hiding
        {1, FillMethod::Horizontal, kBlue, kGreen},                        // only the right half is drawn
    };
    for (const Case& c : cases) {
        list.Clear();
        list.Add(Image(background, {0, 0, 320, 240}));
        list.Add(Image(Solid(4, 4, kRed), {90, 90, 20, 20}));  // under the panel
        ImageCommand p = Image(panel, {0, 0, 200, 160}, Affine::Translate(60, 40));
        p.alpha = c.alpha;
        // With FillMethod::None the amount of 0.5 has no effect, so the first two cases draw the
        // whole panel. In the third, only x 160 to 259 is drawn, and the background must show in
        // the left half.
        p.fill = {c.fill, 0.5f, true, FillOrigin::Right};
        list.Add(p);
        for (int frame = 0; frame < 3; ++frame) {
            comp.Render(list);
            EXPECT_TRUE(PixelNear(comp, 160, 120, c.centre, 2)) << c.alpha << " frame " << frame;
            // The panel covers x 60 to 259 and y 40 to 199, so the points in the loop below are
            // the first pixels beyond each side.
            EXPECT_TRUE(PixelNear(comp, 70, 100, c.left, 2)) << c.alpha << " frame " << frame;
            // Just outside each edge of the panel the background shows.
            for (auto [x, y] : {std::pair{59, 100}, {260, 100}, {100, 39}, {100, 200}})
                EXPECT_TRUE(PixelNear(comp, x, y, kGreen, 0)) << c.alpha << " frame " << frame;
        }
    }
    // Without the panel, what it covered is drawn again.
    list.Clear();
    list.Add(Image(background, {0, 0, 320, 240}));
    comp.Render(list);
    EXPECT_TRUE(PixelNear(comp, 160, 120, kGreen, 0));
}

}  // namespace
}  // namespace zd::test
