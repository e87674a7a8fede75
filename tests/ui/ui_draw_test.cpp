// The draw walker's commands for small scenes: order, alpha, clips, placement and mesh renderers.
#include "ui/ui_draw.h"

#include <map>

#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/scene_loader.h"
#include "ui/ui_panel.h"
#include "ui/ui_texture.h"
#include "ui_fixture.h"

namespace zd::test {
namespace {

// Builds small scenes and checks the commands the walker emits for them. Sequence() rebuilds the
// shared list for a 1280 x 720 frame and condenses it into a string, which makes the drawing order
// easy to compare. ImageNamed() and the indexed reads then look into that same list, so Sequence()
// or BuildDrawList() has to run first, and again after a scene change.
class DrawWalkerTest : public UiTest {
  protected:
    /// A texture widget with its own 2 x 2 picture, named so commands can be told apart.
    UITexture* Widget(const std::string& name, GameObject* parent, int depth, Vector3 pos = {}) {
        GameObject* o = Make(name, parent, pos);
        auto* w = o->AddComponent<UITexture>();
        w->mainTexture = Solid(2, 2, {255, 255, 255, 255});
        w->mainTexture->name = name;
        w->depth = depth;
        return w;
    }
    static UIPanel* Panel(const std::string& name, int depth, GameObject* parent = nullptr) {
        auto* p = Make(name, parent)->AddComponent<UIPanel>();
        p->depth = depth;
        return p;
    }

    /// One letter per command: the picture's name for images, "[" and "]" for clips.
    std::string Sequence() {
        list.Clear();
        BuildDrawList(list, 1280, 720);
        std::string s;
        for (const DrawCommand& c : list) {
            // An image without a texture shows as "?", so an unexpected command changes the string
            // instead of going unnoticed.
            if (auto* i = std::get_if<ImageCommand>(&c)) s += i->texture ? i->texture->name : "?";
            if (std::holds_alternative<PushClipCommand>(c)) s += "[";
            if (std::holds_alternative<PopClipCommand>(c)) s += "]";
        }
        return s;
    }
    // Finds the first image whose texture has this name, or null. The pointer leads into the list,
    // so it must not be used after the list is rebuilt.
    const ImageCommand* ImageNamed(const std::string& name) {
        for (const DrawCommand& c : list)
            if (auto* i = std::get_if<ImageCommand>(&c); i && i->texture && i->texture->name == name)
                return i;
        return nullptr;
    }

    DrawList list;
};

TEST_F(DrawWalkerTest, PanelsByDepthThenCreationWidgetsByDepthThenHierarchy) {
    UIPanel* top = Panel("top", 1);
    UIPanel* low = Panel("low", 0);
    UIPanel* lowLater = Panel("lowLater", 0);
    Widget("a", top->gameObject(), 5);
    Widget("b", top->gameObject(), 0);
    // Equal depths keep hierarchy order, not creation order: d is made first but placed last.
    UITexture* d = Widget("d", low->gameObject(), 2);
    Widget("c", low->gameObject(), 2);
    d->transform()->SetAsLastSibling();
    Widget("e", lowLater->gameObject(), -3);
    // A widget deeper in the tree still draws in its panel's layer by its own depth.
    GameObject* group = Make("group", top->gameObject());
    Widget("f", group, 1);
    // Both depth 0 panels come first, in creation order: c and d from low, then e from lowLater.
    // The depth 1 panel follows with b, f and a at depths 0, 1 and 5. The -3 of e does not lift it
    // out of its own panel.
    EXPECT_EQ(Sequence(), "cdebfa");

    // Depth is read afresh on each build, so raising this panel above the depth 1 panel moves e to
    // the end.
    lowLater->depth = 2;
    EXPECT_EQ(Sequence(), "cdbfae");
}

TEST_F(DrawWalkerTest, WidgetsWithoutAPanelDrawAsAPanelOfDepthZeroMadeFirst) {
    UIPanel* below = Panel("below", -1);
    UIPanel* same = Panel("same", 0);
    Widget("p", below->gameObject(), 0);
    Widget("q", same->gameObject(), 0);
    // Depth 9 matters only among widgets without a panel. Their shared layer has depth 0 and comes
    // before other panels of depth 0, so r falls between p and q.
    Widget("r", nullptr, 9);
    EXPECT_EQ(Sequence(), "prq");
}

TEST_F(DrawWalkerTest, AlphaIsTheProductOfPanelsGroupsAndWidget) {
    UIPanel* outer = Panel("outer", 0);
    outer->alpha = 0.5f;
    GameObject* group = Make("group", outer->gameObject());
    group->AddComponent<UIWidget>()->SetAlpha(0.5f);
    Widget("a", group, 0)->SetAlpha(0.8f);
    // The inner panel is a layer of its own, but it still inherits alpha from its ancestors in the
    // hierarchy.
    UIPanel* inner = Panel("inner", 1, group);
    inner->alpha = 0.5f;
    Widget("b", inner->gameObject(), 0);
    Widget("z", outer->gameObject(), 0)->SetAlpha(0);            // invisible: skipped
    Widget("n", outer->gameObject(), 0)->mainTexture = nullptr;  // nothing to show: skipped
    // Called only to fill the list; the returned string is not needed.
    Sequence();
    ASSERT_EQ(list.size(), 2u);
    // Outer panel, group and widget multiply: 0.5 * 0.5 * 0.8 = 0.2.
    EXPECT_FLOAT_EQ(ImageNamed("a")->alpha, 0.2f);
    // Outer panel, group and inner panel multiply: 0.5 * 0.5 * 0.5 = 0.125, with the widget's own
    // alpha left as created.
    EXPECT_FLOAT_EQ(ImageNamed("b")->alpha, 0.125f);
}

TEST_F(DrawWalkerTest, DisabledOrInactiveThingsDrawNothing) {
    UIPanel* p = Panel("p", 0);
    Widget("a", p->gameObject(), 0);
    UIPanel* nested = Panel("nested", 1, p->gameObject());
    Widget("b", nested->gameObject(), 0);
    // Two ways of hiding are covered: here the component is disabled, and below the whole object
    // is made inactive.
    Widget("c", nullptr, 0)->SetEnabled(false);
    GameObject* hidden = Make("hidden");
    Widget("d", hidden, 0);
    hidden->SetActive(false);
    EXPECT_EQ(Sequence(), "ab");
    p->SetEnabled(false);  // hides its own widgets, not the nested panel
    EXPECT_EQ(Sequence(), "b");
}

TEST_F(DrawWalkerTest, ClippingPanelsWrapTheirLayerAndNestedLayers) {
    UIPanel* clip = Panel("clip", 0);
    clip->transform()->localPosition = {100, 0, 0};
    clip->clipping = UIClipping::TextureMask;
    clip->clipTexture = Solid(4, 4, {255, 255, 255, 255});
    clip->clipCenter = {10, 20};
    clip->clipSize = {200, 100};
    Widget("a", clip->gameObject(), 0);
    UIPanel* nested = Panel("nested", 1, clip->gameObject());
    nested->clipping = UIClipping::Rectangle;
    nested->clipSize = {50, 50};
    Widget("b", nested->gameObject(), 0);
    Widget("c", nullptr, 0);
    // The widget without a panel draws first and unclipped. The nested panel is a separate layer,
    // so the outer clip is closed after a and opened again around the inner one.
    EXPECT_EQ(Sequence(), "c[a][[b]]");

    // The commands are c, push, a, pop, push, push, b, pop, pop. Index 1 is the outer clip's first
    // push and index 5 is the nested panel's own push.
    const auto* push = std::get_if<PushClipCommand>(&list[1]);
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push->mask, clip->clipTexture);
    // The clip rectangle (10 +- 100, 20 +- 50 around the panel at x 100) in frame pixels.
    const Vector2 tl = push->transform.Apply({push->rect.x, push->rect.y});
    const Vector2 br =
        push->transform.Apply({push->rect.x + push->rect.width, push->rect.y + push->rect.height});
    EXPECT_NEAR(tl.x, 640 + 10, 1e-3);
    // UI y points up and frame y points down, so the top edge at 20 + 50 = 70 lies 70 pixels above
    // the frame centre at 360.
    EXPECT_NEAR(tl.y, 360 - 70, 1e-3);
    EXPECT_NEAR(br.x, 640 + 210, 1e-3);
    EXPECT_NEAR(br.y, 360 + 30, 1e-3);
    const auto* innerClip = std::get_if<PushClipCommand>(&list[5]);
    ASSERT_NE(innerClip, nullptr);
    EXPECT_EQ(innerClip->mask, nullptr);  // a rectangle clip has no mask

    // A clip that has no size and no mask to take one from does not clip.
    nested->clipSize = {};
    // Only the nested panel's own clip disappears; b is still wrapped by the clip of the outer
    // panel.
    EXPECT_EQ(Sequence(), "c[a][b]");
}

TEST_F(DrawWalkerTest, PlacementFollowsPivotWorldMatrixAndFrameSize) {
    // The position marks the pivot point, so the pivot decides which way the picture extends from
    // it. At 1280 wide, UI (100, 50) is pixel (740, 310): a centred 40 x 20 picture starts at
    // (720, 300), a top-left one at (740, 310).
    struct Case {
        Pivot pivot;
        Vector3 euler;
        Vector3 scale;
        int frameW;
        Vector2 topLeft, bottomRight;  // frame pixels of the picture's top-left and bottom-right
    };
    // A 40 x 20 widget at UI (100, 50); the frame centre is UI (0, 0).
    const Case cases[] = {
        {Pivot::Center, {}, Vector3::one(), 1280, {720, 300}, {760, 320}},
        {Pivot::TopLeft, {}, Vector3::one(), 1280, {740, 310}, {780, 330}},
        {Pivot::BottomRight, {}, Vector3::one(), 1280, {700, 290}, {740, 310}},
        {Pivot::Center, {}, Vector3::one(), 640, {360, 150}, {380, 160}},
        {Pivot::TopLeft, {}, {2, 3, 1}, 1280, {740, 310}, {820, 370}},
        // A quarter turn counter-clockwise: the top-left corner swings to the bottom-left.
        {Pivot::TopLeft, {0, 0, 90}, Vector3::one(), 1280, {740, 310}, {760, 270}},
    };
    // One widget is reused for all cases, so each case sets pivot, rotation and scale anew and
    // nothing carries over.
    UITexture* w = Widget("w", nullptr, 0, {100, 50, 0});
    w->SetDimensions(40, 20);
    for (const Case& c : cases) {
        w->pivot = c.pivot;
        w->transform()->localEulerAngles = c.euler;
        w->transform()->localScale = c.scale;
        list.Clear();
        // The height keeps the frame at 16:9: 1280 gives 720 and 640 gives 360. In the smaller
        // frame positions and sizes are both halved.
        BuildDrawList(list, c.frameW, c.frameW * 9 / 16);
        ASSERT_EQ(list.size(), 1u);
        const auto& img = std::get<ImageCommand>(list[0]);
        // The rectangle is in the widget's local space. Only after the command's transform are its
        // corners frame pixels, and with the quarter turn they are no longer the smallest and
        // largest coordinates.
        const Vector2 tl = img.transform.Apply({img.rect.x, img.rect.y});
        const Vector2 br = img.transform.Apply({img.rect.x + img.rect.width, img.rect.y + img.rect.height});
        EXPECT_NEAR(tl.x, c.topLeft.x, 1e-3) << static_cast<int>(c.pivot) << " frame " << c.frameW;
        EXPECT_NEAR(tl.y, c.topLeft.y, 1e-3) << static_cast<int>(c.pivot) << " frame " << c.frameW;
        EXPECT_NEAR(br.x, c.bottomRight.x, 1e-3) << static_cast<int>(c.pivot) << " frame " << c.frameW;
        EXPECT_NEAR(br.y, c.bottomRight.y, 1e-3) << static_cast<int>(c.pivot) << " frame " << c.frameW;
    }
}

TEST_F(DrawWalkerTest, TheCameraPlacementMovesTheView) {
    Widget("w", nullptr, 0, {100, 50, 0})->SetDimensions(40, 20);
    // The camera sits on the widget's centre, so the picture must be centred in the frame.
    cameraObject->transform()->localPosition = {100, 50, -10};
    camera->orthographicSize = 180;  // twice the zoom
    Sequence();
    const auto& img = std::get<ImageCommand>(list[0]);
    const Vector2 tl = img.transform.Apply({img.rect.x, img.rect.y});
    // At twice the zoom 40 x 20 becomes 80 x 40, so the top-left corner lies 40 and 20 pixels from
    // the frame centre.
    EXPECT_NEAR(tl.x, 640 - 40, 1e-3);
    EXPECT_NEAR(tl.y, 360 - 20, 1e-3);
}

// Panel layers take render queues in drawing order, starting at 3000, and meshes are sorted in
// between them. On an equal queue the mesh draws after the layer.
TEST_F(DrawWalkerTest, MeshRenderersTakeTheirPlaceByRenderQueue) {
    Widget("a", Panel("first", 0)->gameObject(), 0);
    Widget("b", Panel("second", 5)->gameObject(), 0);
    auto quad = [&](const std::string& name, int queue, Vector3 pos) {
        GameObject* o = Make(name + "-quad", nullptr, pos);
        o->AddComponent<MeshFilter>()->mesh = Mesh::Quad(100, 50);
        auto mat = std::make_shared<Material>(name, std::set<std::string>{"_MainTex"}, queue);
        mat->SetMainTexture(Solid(2, 2, {255, 0, 0, 255}));
        // The texture carries the one-letter name because Sequence() and ImageNamed() read the
        // name from the picture, not from the object or the material.
        mat->mainTexture()->name = name;
        o->AddComponent<MeshRenderer>()->material = mat;
        return o;
    };
    quad("U", 2999, {});
    quad("M", 3000, {});  // after the first layer (queue 3000), before the second (3001)
    quad("T", 3001, {});
    GameObject* culled = quad("X", 4000, {});
    culled->layer = 8;
    // Clears bit 8 of the mask, which hides objects on layer 8. Without it X, with queue 4000,
    // would appear at the end of the string.
    camera->cullingMask = ~(1 << 8);
    // U (2999) comes before layer a (3000), M (3000) right after it, then layer b (3001) and T
    // (3001).
    EXPECT_EQ(Sequence(), "UaMbT");

    // The quad's corners land where the mesh is: 100 x 50 around UI (-200, 100).
    GameObject* placed = quad("P", 9000, {-200, 100, 0});
    // Scale 2 stretches the width to 200, so x runs from -300 to -100. The height stays 50, so y
    // runs from 75 to 125.
    placed->transform()->localScale = {2, 1, 1};
    Sequence();
    const ImageCommand* img = ImageNamed("P");
    ASSERT_NE(img, nullptr);
    const Vector2 tl = img->transform.Apply({img->rect.x, img->rect.y});
    const Vector2 br = img->transform.Apply({img->rect.x + img->rect.width, img->rect.y + img->rect.height});
    EXPECT_NEAR(tl.x, 640 - 300, 1e-3);
    EXPECT_NEAR(tl.y, 360 - 125, 1e-3);
    EXPECT_NEAR(br.x, 640 - 100, 1e-3);
    EXPECT_NEAR(br.y, 360 - 75, 1e-3);
}

TEST_F(DrawWalkerTest, ASceneFileSetsWidgetsAndPanelsByName) {
    const char* scene = R"({"objects": [
        {"name": "panel", "components": [{"type": "UIPanel", "fields": {
            "depth": 3, "alpha": 0.5, "clipping": "Rectangle", "clipSize": [300, 200]}}],
         "children": [
            {"name": "pic", "position": [10, 20], "components": [{"type": "UITexture", "fields": {
                "width": 64, "height": 32, "pivot": "TopLeft", "depth": 4, "color": [1, 0, 0, 0.5],
                "fillMethod": "Radial360", "fillAmount": 0.25, "invert": true}}]}]}]})";
    ASSERT_TRUE(SceneLoader::LoadText(scene, "inline.json").ok);
    // An empty log shows that the fields were accepted without complaint. The message is evaluated
    // only when the check fails, so front() is not called on an empty log.
    EXPECT_TRUE(Log::Entries().empty()) << Log::Format(Log::Entries().front());
    auto* pic = GameObject::Find("panel/pic")->GetComponent<UITexture>();
    // The scene text names no picture, and a widget without one is skipped, so it is supplied
    // before the list is built.
    pic->mainTexture = Solid(2, 2, {255, 255, 255, 255});
    pic->mainTexture->name = "pic";
    EXPECT_EQ(Sequence(), "[pic]");
    const ImageCommand* img = ImageNamed("pic");
    // The panel's alpha of 0.5 times the colour's alpha of 0.5 gives 0.25; the red, green and blue
    // parts go into the tint.
    EXPECT_FLOAT_EQ(img->alpha, 0.25f);
    EXPECT_EQ(img->fill.method, FillMethod::Radial360);
    EXPECT_FLOAT_EQ(img->fill.amount, 0.25f);
    // The "invert" field reaches the draw command as a fill that does not run clockwise.
    EXPECT_FALSE(img->fill.clockwise);
    EXPECT_FLOAT_EQ(img->tint.r, 1);
    EXPECT_FLOAT_EQ(img->tint.g, 0);
    EXPECT_FLOAT_EQ(img->rect.width, 64);
}

}  // namespace
}  // namespace zd::test
