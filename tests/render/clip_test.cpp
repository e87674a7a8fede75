// Masked groups: how nails are cut to their shape and how panel alpha reaches what they hold.
#include <functional>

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

int WorstDifference(const zd::Image& a, const zd::Image& b) {
    int worst = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) worst = std::max(worst, std::abs(a.rgba[i] - b.rgba[i]));
    return worst;
}

TEST_F(ClipTest, KeptGroupsLookLikeFreshlyDrawnOnes) {
    auto gradient = MakeTexture(8, 8, [](int x, int y) {
        return Color32{uint8_t(x * 30), 90, uint8_t(y * 30), 255};
    });
    auto spot = Solid(4, 4, {255, 255, 255, 100});
    auto nailShape = CircleMask(40), panelShape = CircleMask(64);
    // `tick` != 0 adds an invisible command that differs every frame, so the group is drawn afresh.
    int tick = 0;
    auto invisible = [&](DrawList& l) {
        if (tick) l.Add(RectCommand{{float(tick), 0, 1, 1}, Color::white(), 0, {}});
    };
    auto nail = [&](DrawList& l, Affine at, float alpha) {
        l.Add(Clip(nailShape, {0, 0, 30, 50}, alpha, at));
        l.Add(Image(gradient, {0, 0, 30, 50}, at));
        l.Add(Image(spot, {5, 5, 10, 10}, at * Affine::Rotate(20)));
        invisible(l);
        l.Add(PopClipCommand{});
    };
    struct Case {
        const char* what;
        std::function<void(DrawList&)> build;
    } cases[] = {
        {"a nail", [&](DrawList& l) { nail(l, Affine::Translate(20.3f, 30), 1); }},
        {"a fading nail",
         [&](DrawList& l) { nail(l, Affine::Translate(20, 30) * Affine::Scale(1.5f, 1.5f), 0.6f); }},
        {"nails inside a rectangle clip",
         [&](DrawList& l) {
             l.Add(Clip(nullptr, {0, 0, 60, 60}, 1, Affine::Translate(30, 20) * Affine::Rotate(10)));
             nail(l, Affine::Translate(40, 30), 1);
             nail(l, Affine::Translate(75, 30), 0.8f);
             l.Add(PopClipCommand{});
         }},
        {"a nail inside a fading masked panel",
         [&](DrawList& l) {
             l.Add(Clip(panelShape, {10, 10, 100, 100}, 0.7f));
             nail(l, Affine::Translate(40, 40), 1);
             invisible(l);
             l.Add(PopClipCommand{});
         }},
    };
    for (const Case& c : cases) {
        // Drawn afresh every frame (textures' cached copies warm after the first frames)...
        Compositor reference(160, 120);
        for (tick = 1; tick <= 4; ++tick) {
            list.Clear();
            c.build(list);
            reference.Render(list);
        }
        EXPECT_EQ(reference.stats().groupReuses, 0u) << c.what;
        // ...and laid down from kept groups.
        tick = 0;
        list.Clear();
        c.build(list);
        for (int i = 0; i < 4; ++i) comp.Render(list);
        EXPECT_GT(comp.stats().groupReuses, 0u) << c.what;
        EXPECT_LE(WorstDifference(reference.Capture(), comp.Capture()), 1) << c.what;
        comp.Resize(160, 120);  // clears the kept groups and the frame for the next case
    }
}

TEST_F(ClipTest, KeptGroupsFollowWhatChanged) {
    auto inside = Solid(4, 4, kRed);
    auto build = [&](float alpha, float panelX) {
        list.Clear();
        list.Add(Clip(nullptr, {panelX, 0, 100, 120}));
        list.Add(Clip(CircleMask(32), {20, 20, 60, 60}, alpha));
        list.Add(Image(inside, {20, 20, 60, 60}));
        list.Add(PopClipCommand{});
        list.Add(PopClipCommand{});
        for (int i = 0; i < 3; ++i) comp.Render(list);
    };
    build(1, 0);
    EXPECT_TRUE(PixelNear(comp, 50, 50, kRed));
    build(0.5f, 0);  // the panel fades: the kept group is laid down at the new alpha
    EXPECT_TRUE(PixelNear(comp, 50, 50, {128, 0, 0, 255}, 2));
    inside->SetPixel32(0, 0, kGreen);
    inside->SetPixel32(1, 0, kGreen);
    inside->SetPixel32(0, 1, kGreen);
    inside->SetPixel32(1, 1, kGreen);
    inside->Apply();  // the nail was painted: bottom-left quarter is green now
    build(1, 0);
    EXPECT_TRUE(PixelNear(comp, 40, 60, kGreen));
    EXPECT_TRUE(PixelNear(comp, 60, 40, kRed));
    build(1, 50);  // the panel around it moved and now cuts the nail's left side
    EXPECT_TRUE(PixelNear(comp, 45, 40, kBlack, 0));
    EXPECT_TRUE(PixelNear(comp, 60, 40, kRed));
}

}  // namespace
}  // namespace zd::test
