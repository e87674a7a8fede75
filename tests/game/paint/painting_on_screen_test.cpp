// Painting shows in the game: a finger stroke on the studio's nail is on screen in the frame the
// stroke was made, through the real painter, the nail widget, the clip mask and the renderer. The
// painter's own full-screen quad is on a layer the UI camera does not draw, as in the studio.
#include <gtest/gtest.h>

#include "engine/resources.h"
#include "game/game_fixture.h"
#include "game/paint/daubix.h"
#include "render/compositor.h"
#include "ui/ui_draw.h"

using namespace zd;
using zd::test::GameTest;

namespace {

constexpr const char* kScene = R"({
  "materials": {"Canvas": {"properties": ["_MainTex"], "renderQueue": 2000}},
  "objects": [
    {"name": "UI Root", "components": [{"type": "UIRoot"}], "children": [
      {"name": "Camera", "tag": "Camera", "components": [{"type": "Camera", "fields": {"orthographicSize": 360, "cullingMask": -257}}]}]},
    {"name": "GameManager", "tag": "GameManager", "components": [{"type": "GameManager"}]},
    {"name": "NailPanel", "components": [{"type": "UIPanel", "fields": {"depth": 5, "clipping": "TextureMask",
        "clipTexture": "shapeBig/0", "clipSize": [222, 436]}}],
     "children": [{"id": 6, "name": "Nail", "components": [{"type": "UITexture",
        "fields": {"width": 222, "height": 436, "depth": 1}}]}]},
    {"name": "Painter", "layer": 8, "components": [
      {"type": "MeshFilter", "fields": {"mesh": "empty"}},
      {"type": "MeshRenderer", "fields": {"material": "Canvas"}},
      {"type": "Daubix", "fields": {"nailTexture": {"ref": 6}, "paintLayerMask": 256, "brushSize": 30}}]}
  ]})";

class PaintingOnScreenTest : public GameTest {
  protected:
    Color32 Frame(const InputFrame& in) {
        Engine::Get().Frame(1.0f / 60, in);
        BuildDrawList(list, 1280, 720);
        compositor.Render(list);
        return compositor.PixelAt(640, 360);
    }
    DrawList list;
    Compositor compositor{1280, 720};
};

TEST_F(PaintingOnScreenTest, AStrokeShowsOnTheNailInTheSameFrame) {
    auto r = Load(kScene);
    Daubix* painter = Scene::Current().FindObjectOfType<Daubix>();
    ASSERT_NE(painter, nullptr);
    TexturePtr nail = Resources::LoadTexture("shapeBig/0");
    ASSERT_NE(nail, nullptr) << "the built pictures are needed";
    painter->AssignNailTexture(nail);
    Color32 before = Frame({});
    before = Frame({});  // the nail widget takes the canvas 0.01 s after the binding
    EXPECT_GT(before.a, 0);
    EXPECT_GT(before.g, 150) << "a pale pink nail before painting";

    InputFrame touch;
    touch.touches.push_back({0, TouchPhase::Began, 640, 360});
    Color32 after = Frame(touch);
    EXPECT_GE(after.r, 240);
    EXPECT_LT(after.g, before.g - 40) << "the red stroke is on screen in the frame it was made";

    Color32 corner = compositor.PixelAt(640 - 110, 360 + 216);
    EXPECT_EQ(corner, compositor.PixelAt(5, 5)) << "outside the nail's shape the mask hides the canvas";
}

}  // namespace
