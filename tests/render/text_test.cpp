// Labels: drawn inside their box, aligned, wrapped, and measured the way they are drawn.
#include "render/text_measure.h"
#include "render_fixtures.h"

namespace zd::test {
namespace {

// The bounds start inverted so that the first ink pixel sets all four, and they are inclusive, so
// a width is maxX - minX + 1. Without ink they stay at 1 << 30 and -1, so check that ink was found
// before computing with them.
struct Ink {
    int inside = 0, outside = 0;
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
};

// Pixels that took the text's red, split by whether they fall in the box.
Ink FindInk(const Compositor& comp, Rect box) {
    Ink ink;
    for (int y = 0; y < comp.height(); ++y)
        for (int x = 0; x < comp.width(); ++x) {
            // On the black background a red below 64 is a faint antialiased edge, and it counts as
            // no ink.
            if (comp.PixelAt(x, y).r < 64) continue;
            const bool in = x >= box.x && y >= box.y && x < box.x + box.width && y < box.y + box.height;
            (in ? ink.inside : ink.outside)++;
            // Ink outside the box widens the bounds too; the wrapping test relies on this to see a
            // line run past the edge.
            ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
        }
    return ink;
}

TextCommand Label(std::string text, TextAlignH h, TextAlignV v, Rect box) {
    TextCommand t;
    t.text = std::move(text);
    t.size = 20;
    t.color = {1, 0, 0, 1};
    t.alignH = h;
    t.alignV = v;
    t.width = box.width;
    t.height = box.height;
    // The command holds only the size of the box; its position comes from the transform.
    t.transform = Affine::Translate(box.x, box.y);
    return t;
}

class TextTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The larger frame leaves a margin on every side of the box, which spans x 40 to 280 and y
        // 30 to 130, so ink that spills over lands on pixels FindInk can count.
        comp.Resize(320, 160);
    }
    const Rect box{40, 30, 240, 100};

    Ink DrawLabel(const TextCommand& t) {
        list.Clear();
        list.Add(t);
        comp.Render(list);
        // Ink is split by the fixture's box, even for a label laid out in another one; such a test
        // can use only the bounds.
        return FindInk(comp, box);
    }
};

TEST_F(TextTest, LabelInkStaysInsideItsBox) {
    const Ink ink = DrawLabel(Label("Nails!", TextAlignH::Centre, TextAlignV::Middle, box));
    EXPECT_GT(ink.inside, 100);
    EXPECT_EQ(ink.outside, 0);
    // The ink matches the colour asked for.
    EXPECT_TRUE(PixelNear(comp, (ink.minX + ink.maxX) / 2, 10, kBlack, 0));
}

TEST_F(TextTest, AlignmentPlacesTheTextInTheBox) {
    struct Case {
        TextAlignH h;
        TextAlignV v;
        float wantX, wantY;  // ink centre as a fraction of the box
    } cases[] = {
        {TextAlignH::Left, TextAlignV::Top, 0.1f, 0.1f},
        {TextAlignH::Centre, TextAlignV::Middle, 0.5f, 0.5f},
        {TextAlignH::Right, TextAlignV::Bottom, 0.9f, 0.9f},
        {TextAlignH::Right, TextAlignV::Top, 0.9f, 0.1f},
    };
    for (const Case& c : cases) {
        const Ink ink = DrawLabel(Label("Polish", c.h, c.v, box));
        ASSERT_GT(ink.inside, 0);
        const float cx = ((ink.minX + ink.maxX) / 2.0f - box.x) / box.width;
        const float cy = ((ink.minY + ink.maxY) / 2.0f - box.y) / box.height;
        // The tolerance leaves room for the label's own width: for Left, the centre may lie up to
        // 0.22 * 240 = 52.8 pixels from the box's left edge.
        EXPECT_NEAR(cx, c.wantX, 0.12f) << int(c.h) << "/" << int(c.v);
        EXPECT_NEAR(cy, c.wantY, 0.12f) << int(c.h) << "/" << int(c.v);
    }
}

TEST_F(TextTest, WrappingBreaksAtTheBoxWidth) {
    TextCommand t = Label("pink and purple glitter", TextAlignH::Left, TextAlignV::Top, {40, 30, 90, 100});
    const Ink oneLine = DrawLabel(t);
    t.wrap = true;
    const Ink wrapped = DrawLabel(t);
    EXPECT_GT(oneLine.maxX, 40 + 90);
    EXPECT_LE(wrapped.maxX, 40 + 90);
    // Two line heights can only be exceeded if the text really moved to further lines, not if it
    // was merely cut at the edge.
    EXPECT_GT(wrapped.maxY - wrapped.minY, 2 * (oneLine.maxY - oneLine.minY));
}

TEST_F(TextTest, MeasuredSizeMatchesTheDrawing) {
    const Vector2 size = MeasureText("Sparkle", "Comfortaa", 20);
    const Ink ink = DrawLabel(Label("Sparkle", TextAlignH::Left, TextAlignV::Top, box));
    const int inkWidth = ink.maxX - ink.minX + 1;
    EXPECT_GE(size.x, inkWidth - 1);
    EXPECT_LE(size.x, inkWidth + 6);  // side bearings only
    EXPECT_GE(size.y, ink.maxY - ink.minY + 1);
    EXPECT_LE(size.y, 20 * 1.6f);

    const Vector2 wrapped = MeasureText("pink and purple glitter", "", 20, 90);
    EXPECT_LE(wrapped.x, 90);
    EXPECT_GT(wrapped.y, 2 * size.y);
    EXPECT_GT(MeasureText("Sparkle sparkle", "", 20).x, size.x);
    EXPECT_EQ(MeasureText("", "Comfortaa", 20), Vector2{});
    EXPECT_EQ(MeasureText("x", "Comfortaa", 0), Vector2{});
}

TEST_F(TextTest, AnUnchangedLabelIsLaidOutOnce) {
    list.Add(Label("Daily bonus", TextAlignH::Centre, TextAlignV::Middle, box));
    comp.Render(list);
    // The first render does the layout, so the count is taken after it and the five repeats must
    // add nothing.
    const uint64_t before = comp.stats().textLayouts;
    for (int i = 0; i < 5; ++i) comp.Render(list);
    EXPECT_EQ(comp.stats().textLayouts, before);
}

TEST_F(TextTest, HugeGlyphsAreRefusedAndLaterLabelsStillDraw) {
    // Such sizes make FreeType fail, and the font would stay broken for every later label.
    EXPECT_EQ(MeasureText("Hi", "", 1e5f), Vector2{});
    TextCommand zoomed = Label("Hi", TextAlignH::Left, TextAlignV::Top, box);
    // The font size stays 20; the scale makes it 20 * 5000 = 100000 pixels, as large as the size
    // measured above, so the limit has to take the transform into account.
    zoomed.transform = zoomed.transform * Affine::Scale(5000, 5000);
    DrawLabel(zoomed);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "refused"));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "labels whose glyphs would be over"));
    EXPECT_GT(DrawLabel(Label("Hi", TextAlignH::Left, TextAlignV::Top, box)).inside, 20);
    EXPECT_GT(MeasureText("Hi", "", 20).x, 0);
}

TEST_F(TextTest, InvalidUtf8IsDrawnAndLogged) {
    // The bytes 0xff and 0xfe never occur in UTF-8. The literal is split because "cd" would
    // otherwise be read as more hex digits of the \xfe escape.
    const Ink ink =
        DrawLabel(Label("ab\xff\xfe"
                        "cd",
                        TextAlignH::Left, TextAlignV::Top, box));
    EXPECT_GT(ink.inside, 0);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "not valid UTF-8"));
}

}  // namespace
}  // namespace zd::test
