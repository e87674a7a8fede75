// Masked groups: how nails are cut to their shape and how panel alpha reaches what they hold.
#include "render_fixtures.h"

namespace zd::test {
namespace {

using ClipTest = RenderTest;

PushClipCommand Clip(TexturePtr mask, Rect r, float alpha = 1, Affine m = {}) {
    return {std::move(mask), r, m, alpha};
}

TEST_F(ClipTest, RedSquareUnderACircularMask) {
    list.Add(Clip(CircleMask(64), {20, 20, 40, 40}));
    list.Add(Image(Solid(8, 8, kRed), {0, 0, 100, 100}));
    list.Add(PopClipCommand{});
    comp.Render(list);
    EXPECT_TRUE(PixelNear(comp, 40, 40, kRed));
    EXPECT_TRUE(PixelNear(comp, 40, 22, kRed));       // near the top of the circle
    EXPECT_TRUE(PixelNear(comp, 22, 22, kBlack, 0));  // corner of the mask rectangle
    EXPECT_TRUE(PixelNear(comp, 80, 80, kBlack, 0));  // outside the mask, inside the picture
    EXPECT_TRUE(Log::Entries().empty());
}

TEST_F(ClipTest, RotatedMaskFollowsItsTransform) {
    // A mask that shows only its top half, turned a quarter clockwise: the shown half is on the right.
    auto topHalf = MakeTexture(8, 8, [](int, int y) {
        return Color32{255, 255, 255, uint8_t(y < 4 ? 255 : 0)};
    });
    list.Add(Clip(topHalf, {-20, -20, 40, 40}, 1, Affine::Translate(80, 60) * Affine::Rotate(90)));
    list.Add(Image(Solid(4, 4, kRed), {0, 0, 160, 120}));
    list.Add(PopClipCommand{});
    comp.Render(list);
    EXPECT_TRUE(PixelNear(comp, 90, 60, kRed));
    EXPECT_TRUE(PixelNear(comp, 70, 60, kBlack, 0));
}

TEST_F(ClipTest, NestedClipsIntersect) {
    auto leftHalf = MakeTexture(8, 8, [](int x, int) {
        return Color32{255, 255, 255, uint8_t(x < 4 ? 255 : 0)};
    });
    auto topHalf = MakeTexture(8, 8, [](int, int y) {
        return Color32{255, 255, 255, uint8_t(y < 4 ? 255 : 0)};
    });
    list.Add(Clip(leftHalf, {0, 0, 80, 80}));
    list.Add(Clip(topHalf, {0, 0, 80, 80}));
    list.Add(Image(Solid(4, 4, kRed), {0, 0, 80, 80}));
    list.Add(PopClipCommand{});
    list.Add(Image(Solid(4, 4, kGreen), {0, 60, 80, 20}));  // only the outer clip applies here
    list.Add(PopClipCommand{});
    comp.Render(list);
    EXPECT_TRUE(PixelNear(comp, 20, 20, kRed));
    EXPECT_TRUE(PixelNear(comp, 60, 20, kBlack, 0));
    EXPECT_TRUE(PixelNear(comp, 20, 50, kBlack, 0));
    EXPECT_TRUE(PixelNear(comp, 20, 70, kGreen));
    EXPECT_TRUE(PixelNear(comp, 60, 70, kBlack, 0));
}

TEST_F(ClipTest, GroupAlphaMultipliesThroughNesting) {
    struct Case {
        const char* what;
        float outer, inner, widget;
        bool innerMask;
        uint8_t red;
    } cases[] = {
        {"one masked group", 0.5f, 1, 1, true, 128},
        {"masked groups nested", 0.5f, 0.5f, 1, true, 64},
        {"widget alpha inside a group", 0.5f, 1, 0.5f, true, 64},
        {"rectangle clip inside a masked group", 0.5f, 0.5f, 1, false, 64},
    };
    for (const Case& c : cases) {
        list.Clear();
        list.Add(Clip(CircleMask(32), {0, 0, 100, 100}, c.outer));
        list.Add(Clip(c.innerMask ? Solid(4, 4, kWhite) : nullptr, {20, 20, 60, 60}, c.inner));
        ImageCommand red = Image(Solid(4, 4, kRed), {0, 0, 100, 100});
        red.alpha = c.widget;
        list.Add(red);
        list.Add(PopClipCommand{});
        list.Add(PopClipCommand{});
        comp.Render(list);
        EXPECT_TRUE(PixelNear(comp, 50, 50, {c.red, 0, 0, 255}, 2)) << c.what;
        EXPECT_TRUE(PixelNear(comp, 10, 50, kBlack, 0))
            << c.what;  // inside the circle, outside the inner clip
    }
}

TEST_F(ClipTest, ClipsThatShowNothingStillBalance) {
    for (PushClipCommand hidden :
         {Clip(CircleMask(8), {0, 0, 40, 40}, 0), Clip(CircleMask(8), {0, 0, 40, 40}, 1, Affine::Scale(0, 0)),
          Clip(CircleMask(8), {500, 500, 40, 40}), Clip(std::make_shared<Texture>(0, 0), {0, 0, 40, 40})}) {
        list.Clear();
        list.Add(hidden);
        list.Add(Image(Solid(4, 4, kRed), {0, 0, 40, 40}));
        list.Add(PopClipCommand{});
        list.Add(Image(Solid(4, 4, kGreen), {50, 0, 10, 10}));
        comp.Render(list);
        EXPECT_TRUE(PixelNear(comp, 20, 20, kBlack, 0));
        EXPECT_TRUE(PixelNear(comp, 55, 5, kGreen, 0));
    }
    EXPECT_TRUE(Log::Entries().empty());
}

TEST_F(ClipTest, UnbalancedClipsAreRepairedAndLogged) {
    list.Add(PopClipCommand{});
    list.Add(Clip(CircleMask(32), {0, 0, 40, 40}));
    list.Add(Image(Solid(4, 4, kRed), {0, 0, 40, 40}));
    comp.Render(list);
    comp.Render(list);
    // The open group is still laid down, cut by its mask.
    EXPECT_TRUE(PixelNear(comp, 20, 20, kRed));
    EXPECT_TRUE(PixelNear(comp, 1, 1, kBlack, 0));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "PopClip without a matching PushClip"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "left open"));
    EXPECT_EQ(Log::Entries().size(), 2u);  // once when the fault starts, not every frame
}

}  // namespace
}  // namespace zd::test
