// Widget sizes under the aspect rules, pixel-perfect sizes, fills, alpha and label overflow.
#include "ui/ui_label.h"
#include "ui/ui_texture.h"
#include "ui_fixture.h"

namespace zd::test {
namespace {

using WidgetTest = UiTest;

// Sets sizes, alpha, fill and label text on single widgets and reads the results back with no
// frame run between, so each rule must hold without waiting for an update. The size cases change
// one value under an aspect rule, the picture test builds a fit from those same rules, and the
// label test takes one text through four overflow modes.
TEST_F(WidgetTest, SizesFollowTheAspectRule) {
    struct Case {
        const char* what;
        AspectRatioSource rule;
        void (*set)(UIWidget&);
        float width, height;
    };
    // The ratio starts at 2, so width 290 gives height 290 / 2 = 145 and height 290 gives width
    // 580. Under BasedOnHeight a width of 50 gives way to 100 * 2 = 200; a ratio of 4 under
    // BasedOnWidth gives height 200 / 4 = 50.
    const Case cases[] = {
        {"free keeps both", AspectRatioSource::Free, [](UIWidget& w) { w.SetWidth(300); }, 300, 100},
        {"width drives height", AspectRatioSource::BasedOnWidth, [](UIWidget& w) { w.SetWidth(290); }, 290,
         145},
        {"height drives width", AspectRatioSource::BasedOnHeight, [](UIWidget& w) { w.SetHeight(290); }, 580,
         290},
        {"width is derived under BasedOnHeight", AspectRatioSource::BasedOnHeight,
         [](UIWidget& w) { w.SetWidth(50); }, 200, 100},
        {"a new ratio applies at once", AspectRatioSource::BasedOnWidth,
         [](UIWidget& w) { w.SetAspectRatio(4); }, 200, 50},
        {"bad sizes are refused", AspectRatioSource::Free, [](UIWidget& w) { w.SetWidth(-1); }, 200, 100},
    };
    for (const Case& c : cases) {
        auto* w = Make("w")->AddComponent<UIWidget>();
        w->SetDimensions(200, 100);  // free: remembers the ratio 2
        // Set after the dimensions, because a rule already in force would derive one side from the
        // other.
        w->keepAspectRatio = c.rule;
        c.set(*w);
        EXPECT_FLOAT_EQ(w->width(), c.width) << c.what;
        EXPECT_FLOAT_EQ(w->height(), c.height) << c.what;
    }
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "width -1"));
}

TEST_F(WidgetTest, PixelPerfectThenFitIntoABox) {
    // A picture is shown at its own size, then its longer side is fitted to 290 keeping the ratio.
    struct Case {
        int w, h;
        float shownW, shownH;
    };
    for (const Case c : {Case{400, 200, 290, 145}, Case{200, 400, 145, 290}, Case{290, 290, 290, 290}}) {
        auto* t = Make("pic")->AddComponent<UITexture>();
        t->mainTexture = std::make_shared<Texture>(c.w, c.h);
        t->MakePixelPerfect();
        // Only one side is set, and the rule chosen just before derives the other: 400 by 200
        // becomes 290 by 145. The 290 square meets neither condition and keeps its size.
        if (t->height() > t->width() && t->height() >= 291) {
            t->keepAspectRatio = AspectRatioSource::BasedOnHeight;
            t->SetHeight(290);
        } else if (t->width() >= 291) {
            t->keepAspectRatio = AspectRatioSource::BasedOnWidth;
            t->SetWidth(290);
        }
        EXPECT_FLOAT_EQ(t->width(), c.shownW) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(t->height(), c.shownH) << c.w << "x" << c.h;
    }
    // Without a picture nothing changes.
    auto* empty = Make("empty")->AddComponent<UITexture>();
    empty->MakePixelPerfect();
    EXPECT_FLOAT_EQ(empty->width(), 100);
}

TEST_F(WidgetTest, AlphaIsStoredAsSetButFillIsClamped) {
    auto* t = Make("ring")->AddComponent<UITexture>();
    // 201 steps of 0.005 add 1.005, so alpha passes 1 even from a start of 0.
    for (int i = 0; i < 201; ++i) t->SetAlpha(t->alpha() + 0.005f);
    EXPECT_GT(t->alpha(), 1.0f);
    t->SetFillAmount(1.2f);
    EXPECT_FLOAT_EQ(t->fillAmount(), 1);
    t->SetFillAmount(0.1f);
    t->SetFillAmount(t->fillAmount() - 0.5f);
    EXPECT_FLOAT_EQ(t->fillAmount(), 0);
}

TEST_F(WidgetTest, LabelOverflowRules) {
    auto* l = Make("label")->AddComponent<UILabel>();
    l->text = "Paint your nails";
    l->fontSize = 40;
    const Vector2 natural = l->printedSize();
    ASSERT_GT(natural.x, 100);
    EXPECT_FLOAT_EQ(l->width(), natural.x);  // ResizeFreely takes the text's size

    l->overflow = UILabelOverflow::ResizeHeight;
    l->SetWidth(natural.x / 2);
    EXPECT_GT(l->printedSize().y, natural.y * 1.5f);  // wrapped onto more lines
    EXPECT_FLOAT_EQ(l->height(), l->printedSize().y);

    l->overflow = UILabelOverflow::ShrinkContent;
    // Half the width at one line's height cannot hold the text at size 40, so the font must shrink
    // while the text stays whole.
    l->SetDimensions(natural.x / 2, natural.y);
    EXPECT_LT(l->printedFontSize(), 40);
    EXPECT_LE(l->printedSize().y, natural.y + 0.01f);
    EXPECT_EQ(l->printedText(), l->text);

    // The box is still the one set for shrinking; now the font stays at 40 and the text is cut
    // instead.
    l->overflow = UILabelOverflow::ClampContent;
    EXPECT_FLOAT_EQ(l->printedFontSize(), 40);
    EXPECT_LT(l->printedText().size(), l->text.size());
    EXPECT_EQ(l->text.rfind(l->printedText(), 0), 0u);  // a leading part of the text
    EXPECT_LE(l->printedSize().y, natural.y + 0.01f);
}

}  // namespace
}  // namespace zd::test
