// The design-to-window fit and the mapping between screen pixels and UI units.
#include "ui/ui_root.h"

#include "ui_fixture.h"

namespace zd::test {
namespace {

using UIRootTest = UiTest;

TEST_F(UIRootTest, TheDesignFitsTheWindowKeepingItsAspect) {
    struct Case {
        int w, h;
        float size;
    };
    // 16:9 and wider fit the height (360); narrower windows fit the width (640 units each side).
    const Case cases[] = {
        {1280, 720, 360}, {640, 360, 360}, {2560, 1080, 360}, {1024, 768, 480}, {720, 1280, 1137.7778f}};
    for (const Case& c : cases)
        EXPECT_NEAR(UIRoot::FitOrthographicSize(c.w, c.h), c.size, 1e-3) << c.w << "x" << c.h;
}

TEST_F(UIRootTest, TheRootDrivesItsCameraAndTheMappingRoundTrips) {
    GameObject* root = Make("UI Root");
    cameraObject->transform()->SetParent(root->transform());
    root->AddComponent<UIRoot>();
    Engine::Get().app.screenWidth = 1024;
    Engine::Get().app.screenHeight = 768;
    Frame();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 480);
    // The design's corners sit inside the window: (-640, 360) is on the left edge, 96 px below the top.
    const Vector2 corner = UIRoot::WorldToScreen({-640, 360, 0});
    EXPECT_NEAR(corner.x, 0, 1e-3);
    EXPECT_NEAR(corner.y, 768 - 96, 1e-3);
    const Vector3 back = UIRoot::ScreenToWorld(corner);
    EXPECT_NEAR(back.x, -640, 1e-3);
    EXPECT_NEAR(back.y, 360, 1e-3);
    // The same point as the camera's own mapping sees it.
    const Vector3 cam = camera->ScreenToWorldPoint({corner.x, corner.y, 0});
    EXPECT_NEAR(cam.x, -640, 1e-3);
    EXPECT_NEAR(cam.y, 360, 1e-3);
}

TEST_F(UIRootTest, TheRootsCameraIsTheFirstEnabledOneDepthFirstAmongActiveChildren) {
    GameObject* root = Make("UI Root");
    auto* ui = root->AddComponent<UIRoot>();
    GameObject* a = Make("a", root);
    GameObject* hidden = Make("hidden", a);
    auto* hiddenCam = hidden->AddComponent<Camera>();
    GameObject* off = Make("off", a);
    auto* offCam = off->AddComponent<Camera>();
    GameObject* deep = Make("deep", Make("b", a));
    auto* deepCam = deep->AddComponent<Camera>();
    auto* laterCam = Make("later", root)->AddComponent<Camera>();
    hidden->SetActive(false);
    offCam->SetEnabled(false);
    EXPECT_EQ(ui->camera(), deepCam) << "inside a's subtree, before the later sibling of a";
    deep->SetActive(false);
    EXPECT_EQ(ui->camera(), laterCam);
    hidden->SetActive(true);
    EXPECT_EQ(ui->camera(), hiddenCam);
    auto* own = root->AddComponent<Camera>();
    own->SetEnabled(false);
    EXPECT_EQ(ui->camera(), own) << "the root's own camera counts even when it is disabled";
}

}  // namespace
}  // namespace zd::test
