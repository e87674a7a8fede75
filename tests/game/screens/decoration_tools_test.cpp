// The hold-to-act tools: per-frame steps on the selected decoration while held, with the latches
// that stop shrinking below 50 and growing above 300.
#include "engine/scene.h"
#include "game/core/game_manager.h"
#include "game/game_fixture.h"
#include "game/screens/apply_contration.h"
#include "game/screens/apply_expand.h"
#include "game/screens/apply_left_rotation.h"
#include "game/screens/apply_right_rotation.h"
#include "ui/ui_texture.h"

namespace zd::test {
namespace {

// All four tools sit on one object and act on gm->currentlyClickedGem, so a test picks the target
// with Select and does not pass it to a tool.
class DecorationToolsTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        Load(R"({"objects":[{"name":"GameManager","tag":"GameManager","components":[{"type":"GameManager"}]},
          {"name":"Tools","components":[{"type":"ApplyContration"},{"type":"ApplyExpand"},
            {"type":"ApplyLeftRotation"},{"type":"ApplyRightRotation"}]}]})");
        Frames(1);
        gm = GameManager::Instance();
        GameObject* tools = GameObject::Find("Tools");
        shrink = tools->GetComponent<ApplyContration>();
        grow = tools->GetComponent<ApplyExpand>();
        left = tools->GetComponent<ApplyLeftRotation>();
        right = tools->GetComponent<ApplyRightRotation>();
    }
    UITexture* Select(float height) {
        GameObject* g = GameObject::Create("gem");
        auto* w = g->AddComponent<UITexture>();
        w->SetDimensions(height, height);
        gm->currentlyClickedGem = g;
        return w;
    }
    /// Holds `tool` for `frames` frames and lets go.
    template <class Tool>
    static void Hold(Tool* tool, int frames) {
        // The press only arms the tool; the size or angle changes once in each frame that follows,
        // so `frames` is the number of steps. Growing for 3 frames adds 3 * 2 = 6.
        tool->OnPress(true);
        Frames(frames);
        tool->OnPress(false);
    }
    GameManager* gm = nullptr;
    ApplyContration* shrink = nullptr;
    ApplyExpand* grow = nullptr;
    ApplyLeftRotation* left = nullptr;
    ApplyRightRotation* right = nullptr;
};

TEST_F(DecorationToolsTest, ShrinkingStopsBelowFiftyAndStaysLatchedUntilFiftyOne) {
    struct Case {
        float from, stops;
    };
    // Shrinking takes 2 off per frame and stops at the first height below 50. From 100 it passes
    // 50 and ends at 48; from 101 it goes to 51, then 49. Both need 26 frames, well inside the 100
    // held.
    for (const Case c : {Case{100, 48}, Case{101, 49}}) {
        UITexture* w = Select(c.from);
        Hold(shrink, 100);
        EXPECT_EQ(w->height(), c.stops) << "from " << c.from;
        Hold(shrink, 5);
        EXPECT_EQ(w->height(), c.stops) << "a second press does nothing";
        Hold(grow, 2);  // +4: 52 or 53, so shrinking works again
        Hold(shrink, 1);
        EXPECT_EQ(w->height(), c.stops + 2) << "from " << c.from;
    }
}

TEST_F(DecorationToolsTest, GrowingStopsAbove300AndEachStepIsPerFrame) {
    UITexture* w = Select(290);
    grow->OnPress(true);
    Frames(3);
    EXPECT_EQ(w->height(), 296);
    // Still held, the height goes 298, 300, 302: 300 itself is not above the limit, so one more
    // step is taken. The tool then drops its own pressed flag without a release.
    Frames(50);
    EXPECT_EQ(w->height(), 302);
    EXPECT_FALSE(grow->gemPressed);
    Hold(grow, 3);
    EXPECT_EQ(w->height(), 302);
}

TEST_F(DecorationToolsTest, TurningWrapsAFullTurnToZero) {
    UITexture* w = Select(60);
    Hold(left, 44);  // 45 steps of 8 make 360: the 45th starts over at 0
    EXPECT_FLOAT_EQ(w->transform()->localEulerAngles.z, 352);
    Hold(left, 1);
    EXPECT_FLOAT_EQ(w->transform()->localEulerAngles.z, 0);
    Hold(right, 3);
    // Turning right from 0 gives a negative angle, 3 * -8 = -24, and not 336.
    EXPECT_FLOAT_EQ(w->transform()->localEulerAngles.z, -24);
}

TEST_F(DecorationToolsTest, WithNothingSelectedTheToolsDoNothing) {
    UITexture* w = Select(100);
    // The texture stays in the scene after being deselected, so the checks below can show that no
    // tool changed it.
    gm->currentlyClickedGem = nullptr;
    shrink->OnPress(true);
    grow->OnPress(true);
    EXPECT_FALSE(shrink->contractPressed);
    EXPECT_FALSE(grow->gemPressed);
    Hold(left, 3);
    EXPECT_EQ(w->height(), 100);
    EXPECT_FLOAT_EQ(w->transform()->localEulerAngles.z, 0);
}

}  // namespace
}  // namespace zd::test
