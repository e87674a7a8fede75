// The UI drawn through the real compositor: pixels at chosen points of a 640 x 360 frame (half a
// pixel per UI unit; UI (0, 0) is frame pixel (320, 180)).
#include <cstdlib>
#include <filesystem>

#include "platform/image.h"
#include "render/compositor.h"
#include "ui/ui_draw.h"
#include "ui/ui_label.h"
#include "ui/ui_panel.h"
#include "ui/ui_sprite.h"
#include "ui/ui_texture.h"
#include "ui_fixture.h"

namespace zd::test {
namespace {

constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kWhite{255, 255, 255, 255};

class UiPixelTest : public UiTest {
  protected:
    void Render() {
        DrawList list;
        BuildDrawList(list, comp.width(), comp.height());
        comp.Render(list);
    }
    ::testing::AssertionResult PixelNear(int x, int y, Color32 want, int tol = 4) const {
        return zd::test::PixelNear(comp, x, y, want, tol);
    }
    UITexture* SolidWidget(GameObject* parent, Vector3 pos, float w, float h, Color32 c) {
        auto* t = Make("solid", parent, pos)->AddComponent<UITexture>();
        t->mainTexture = Solid(4, 4, c);
        t->SetDimensions(w, h);
        return t;
    }

    Compositor comp{640, 360};
};

TEST_F(UiPixelTest, AMaskedGroupShowsOnlyInsideTheMaskShape) {
    auto* panel = Make("nail", nullptr, {-300, 0, 0})->AddComponent<UIPanel>();
    panel->clipping = UIClipping::TextureMask;
    panel->clipTexture = MakeTexture(64, 64, [](int x, int y) {
        const float dx = x + 0.5f - 32, dy = y + 0.5f - 32;
        return Color32{255, 255, 255, static_cast<uint8_t>(dx * dx + dy * dy <= 32 * 32 ? 255 : 0)};
    });
    panel->clipSize = {200, 200};  // 100 pixels: a circle of radius 50 around (170, 180)
    SolidWidget(panel->gameObject(), {}, 400, 400, kRed);
    Render();
    EXPECT_TRUE(PixelNear(170, 180, kRed));
    EXPECT_TRUE(PixelNear(170 + 40, 180, kRed));
    EXPECT_TRUE(PixelNear(170, 180 - 40, kRed));
    EXPECT_TRUE(PixelNear(170 + 45, 180 + 45, kBlack));  // corner of the clip square, outside the circle
    EXPECT_TRUE(PixelNear(170 + 70, 180, kBlack));       // inside the picture, outside the clip
}

TEST_F(UiPixelTest, ARotatedScaledSpriteLandsTurned) {
    const std::string dir = std::string(ZD_BINARY_DIR) + "/ui_pixel_assets";
    std::filesystem::create_directories(dir);
    zd::Image img;
    img.width = 20;
    img.height = 10;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            const Color32 c = x < 10 ? kRed : kBlue;
            img.rgba.insert(img.rgba.end(), {c.r, c.g, c.b, c.a});
        }
    ASSERT_TRUE(WritePng(dir + "/halves.png", img));
    Engine::Get().resources.SetRoots({dir});

    auto* s = Make("sprite", nullptr, {200, 0, 0})->AddComponent<UISprite>();
    s->spriteName = "halves";
    s->MakePixelPerfect();
    EXPECT_FLOAT_EQ(s->width(), 20);
    s->SetDimensions(80, 40);
    s->transform()->localScale = {1.5f, 1, 1};
    s->transform()->localEulerAngles = {0, 0, 90};
    Render();
    // Unturned it would span frame x 390..450 with red on the left; turned a quarter counter-
    // clockwise it spans x 410..430, y 150..210, with red (its left half) below.
    EXPECT_TRUE(PixelNear(420, 202, kRed));
    EXPECT_TRUE(PixelNear(420, 158, kBlue));
    EXPECT_TRUE(PixelNear(440, 180, kBlack));
    EXPECT_TRUE(PixelNear(400, 180, kBlack));
}

TEST_F(UiPixelTest, ALabelDrawsItsTextInsideItsBox) {
    auto* label = Make("label", nullptr, {0, -200, 0})->AddComponent<UILabel>();
    label->text = "Hello";
    label->fontSize = 80;
    label->color = {1, 1, 0, 1};
    Render();
    const Vector2 size = label->printedSize();
    ASSERT_GT(size.x, 100);
    EXPECT_FLOAT_EQ(label->width(), size.x);
    // Count yellow pixels inside and outside the label's box (frame pixels).
    const float x0 = 320 - size.x / 4, x1 = 320 + size.x / 4, y0 = 280 - size.y / 4, y1 = 280 + size.y / 4;
    int inside = 0, outside = 0;
    for (int y = 0; y < comp.height(); ++y)
        for (int x = 0; x < comp.width(); ++x) {
            const Color32 p = comp.PixelAt(x, y);
            if (p.r < 128 || p.g < 128) continue;
            EXPECT_LT(p.b, 60) << x << "," << y;
            (x >= x0 - 1 && x <= x1 + 1 && y >= y0 - 1 && y <= y1 + 1 ? inside : outside)++;
        }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

TEST_F(UiPixelTest, ARadialRingAtAQuarterShowsOneQuadrant) {
    // 100 units (50 pixels) around UI (-200, 100): frame centre (220, 130).
    UITexture* ring = SolidWidget(nullptr, {-200, 100, 0}, 100, 100, kWhite);
    ring->fillMethod = FillMethod::Radial360;
    ring->SetFillAmount(0.25f);
    Render();
    EXPECT_TRUE(PixelNear(232, 118, kWhite));  // top right: from twelve to three o'clock
    EXPECT_TRUE(PixelNear(208, 118, kBlack));
    EXPECT_TRUE(PixelNear(232, 142, kBlack));
    EXPECT_TRUE(PixelNear(208, 142, kBlack));
    ring->invert = true;  // counter-clockwise: twelve to nine
    Render();
    EXPECT_TRUE(PixelNear(208, 118, kWhite));
    EXPECT_TRUE(PixelNear(232, 118, kBlack));
}

TEST_F(UiPixelTest, WidgetAndPanelAlphaMultiply) {
    auto* panel = Make("panel")->AddComponent<UIPanel>();
    panel->alpha = 0.5f;
    SolidWidget(panel->gameObject(), {-100, 0, 0}, 100, 100, kWhite)->SetAlpha(0.5f);
    SolidWidget(panel->gameObject(), {100, 0, 0}, 100, 100, kWhite);
    SolidWidget(nullptr, {0, 150, 0}, 100, 100, kWhite)->SetAlpha(1.2f);  // above 1 draws opaque
    Render();
    EXPECT_TRUE(PixelNear(270, 180, {64, 64, 64, 255}));
    EXPECT_TRUE(PixelNear(370, 180, {128, 128, 128, 255}));
    EXPECT_TRUE(PixelNear(320, 105, kWhite));
}

}  // namespace
}  // namespace zd::test
