// Scroll views: drags through list items, the clip window staying put, momentum, the spring back
// into bounds, spring moves, centring on a child, recycled items and dragged objects.
#include "ui/ui_scroll_view.h"

#include "engine/physics.h"
#include "engine/time.h"
#include "ui/spring_panel.h"
#include "ui/ui_center_on_child.h"
#include "ui/ui_drag_object.h"
#include "ui/ui_drag_scroll_view.h"
#include "ui/ui_event_system.h"
#include "ui/ui_grid.h"
#include "ui/ui_panel.h"
#include "ui/ui_texture.h"
#include "ui/ui_wrap_content.h"
#include "ui_fixture.h"

namespace zd::test {
namespace {

using P = TouchPhase;

// A window 400 wide (x -200..200) onto eight 100-unit items laid out from x -150: the content
// spans -200..600, so it may move left by up to 400.
class ScrollViewTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        cameraObject->AddComponent<UIEventSystem>();
        list = Make("list");
        panel = list->AddComponent<UIPanel>();
        panel->clipping = UIClipping::Rectangle;
        panel->clipSize = {400, 100};
        view = list->AddComponent<UIScrollView>();
        items = Make("items", list, {-150, 0, 0});
        grid = items->AddComponent<UIGrid>();
        grid->cellWidth = 100;
        for (int i = 0; i < 8; ++i) {
            GameObject* item = Make(std::to_string(i), items);
            item->AddComponent<UITexture>();  // 100 x 100
            item->AddComponent<BoxCollider>()->size = {100, 100, 0};
            item->AddComponent<UIDragScrollView>();
        }
        Frame();
    }

    float x() const { return list->transform()->localPosition.x; }
    /// The window's centre in world units: it must not move while the content scrolls.
    float WindowCentre() const { return x() + panel->clipCenter.x + panel->clipOffset.x; }

    void Swipe(float from, float to, int steps) {
        Frame({Touch(P::Began, {from, 0})});
        for (int i = 1; i <= steps; ++i) Frame({Touch(P::Moved, {from + (to - from) * i / steps, 0})});
    }

    GameObject* list = nullptr;
    GameObject* items = nullptr;
    UIPanel* panel = nullptr;
    UIScrollView* view = nullptr;
    UIGrid* grid = nullptr;
};

TEST_F(ScrollViewTest, DraggingAnItemMovesTheContentNotTheWindow) {
    Swipe(0, -150, 5);
    EXPECT_NEAR(x(), -150, 1e-3);  // the move that crossed the drag threshold counts whole
    EXPECT_NEAR(WindowCentre(), 0, 1e-3);
    EXPECT_TRUE(view->isDragging());
    // Vertical movement is ignored by a horizontal list.
    Frame({Touch(P::Moved, {-150, 80})});
    EXPECT_NEAR(list->transform()->localPosition.y, 0, 1e-3);
}

TEST_F(ScrollViewTest, ReleasedContentCoastsOnGameTimeAndEndsWithinBounds) {
    Swipe(0, -120, 4);  // fast: 30 units a frame
    Frame({Touch(P::Ended, {-120, 0})});
    const float released = x();
    EXPECT_LT(view->currentMomentum().x, 0);
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_FLOAT_EQ(x(), released);  // a paused game holds the list
    Time::SetTimeScale(1);
    Frames(5);
    EXPECT_LT(x(), released);  // coasting on
    Frames(200);
    EXPECT_EQ(view->currentMomentum(), Vector3{});
    EXPECT_GE(x(), -400 - 1e-3);
    EXPECT_LE(x(), 0 + 1e-3);
    EXPECT_NEAR(WindowCentre(), 0, 1e-3);
}

TEST_F(ScrollViewTest, ContentPulledPastAnEdgeSpringsBack) {
    Swipe(0, 100, 10);
    const float pulled = x();
    EXPECT_GT(pulled, 0);
    EXPECT_LT(pulled, 90);  // past the edge the content follows at half speed
    Frame({Touch(P::Stationary, {100, 0})});
    Frames(20, 1.0f / 60);  // holding still: no fling
    Frame({Touch(P::Ended, {100, 0})});
    auto* spring = list->GetComponent<SpringPanel>();
    ASSERT_NE(spring, nullptr);
    EXPECT_TRUE(spring->enabled());
    Frames(120);
    EXPECT_FALSE(spring->enabled());
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_NEAR(panel->clipOffset.x, 0, 1e-3);
}

TEST_F(ScrollViewTest, SpringMovesLandExactlyAndHoldWhenPaused) {
    int finished = 0;
    SpringPanel* sp = SpringPanel::Begin(list, {-300, 0, 0}, 8);
    sp->onFinished = [&] { ++finished; };
    Time::SetTimeScale(0);
    Frames(10);
    EXPECT_FLOAT_EQ(x(), 0);
    Time::SetTimeScale(1);
    Frame();
    // One frame covers 1 - e^(-8/60) of the way.
    EXPECT_NEAR(x(), -300 * (1 - std::exp(-8.0f / 60)), 1e-2);
    Frames(200);
    EXPECT_FLOAT_EQ(x(), -300);
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(WindowCentre(), 0, 1e-3);
    EXPECT_EQ(SpringPanel::Begin(nullptr, {}, 1), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "SpringPanel.Begin"));
}

TEST_F(ScrollViewTest, ResetPositionPutsTheContentAtTheWindowsLeftEdge) {
    view->MoveRelative({-237, 0, 0});
    view->ResetPosition();
    EXPECT_NEAR(x(), 0, 1e-3);
    EXPECT_NEAR(WindowCentre(), 0, 1e-3);
    EXPECT_EQ(view->CalculateConstrainOffset(), Vector2{});
}

TEST_F(ScrollViewTest, CentreOnChildPicksTheNearestItemAfterADrag) {
    auto* centre = items->AddComponent<UICenterOnChild>();
    Frames(120);
    ASSERT_NE(centre->centeredObject(), nullptr);
    // Item 1 (x -50) and 2 (x 50) are equally near at the start; the first found wins.
    EXPECT_EQ(centre->centeredObject()->name, "1");
    Swipe(0, -230, 5);
    Frame({Touch(P::Ended, {-230, 0})});
    Frames(200);
    ASSERT_NE(centre->centeredObject(), nullptr);
    const Transform* chosen = centre->centeredObject()->transform();
    EXPECT_NEAR(chosen->position().x, 0, 0.02);
    EXPECT_NEAR(WindowCentre(), 0, 1e-3);
}

TEST_F(ScrollViewTest, WrapContentRecyclesItemsAsTheListMoves) {
    grid->SetEnabled(false);
    std::vector<std::pair<std::string, int>> placed;
    auto* wrap = items->AddComponent<UIWrapContent>();
    wrap->minIndex = 0;
    wrap->maxIndex = 20;
    wrap->sortAlphabetically = true;  // enabling laid the row out once already, without the limits
    wrap->onInitializeItem = [&](GameObject* o, int, int real) { placed.push_back({o->name, real}); };
    wrap->ResetLayout();
    EXPECT_EQ(placed.size(), 8u);
    EXPECT_TRUE(view->restrictWithinPanel);  // at the start of a limited list
    placed.clear();
    view->MoveRelative({-500, 0, 0});  // 500 left: the first items fall behind the window
    Frame();
    // The window now shows x 450..850 of the row; items 0, 1 and 2 jumped past item 7 and show
    // entries 8, 9 and 10.
    const std::vector<std::pair<std::string, int>> expected{{"0", 8}, {"1", 9}, {"2", 10}};
    EXPECT_EQ(placed, expected);
    EXPECT_FLOAT_EQ(items->transform()->GetChild(0)->localPosition.x, 800);
    // Culling: only the items inside the window stay active.
    std::string active;
    for (Transform* t : items->transform()->children())
        if (t->gameObject()->activeSelf()) active += t->name();
    EXPECT_EQ(active, "0567");
    EXPECT_FALSE(view->restrictWithinPanel);  // between the limits nothing holds the list

    // Without limits the row wraps both ways: from the start, the last item waits on the left.
    wrap->minIndex = wrap->maxIndex = 0;
    view->MoveRelative({500, 0, 0});
    wrap->ResetLayout();
    EXPECT_FLOAT_EQ(items->transform()->GetChild(7)->localPosition.x, -100);
}

TEST_F(ScrollViewTest, DragObjectsFollowTheFingerAndCanStayInsideTheirPanel) {
    GameObject* tool = Make("tool", list, {0, 0, 0});
    tool->AddComponent<UITexture>()->SetDimensions(40, 40);
    tool->AddComponent<BoxCollider>()->size = {40, 40, 0};
    tool->transform()->localPosition = {0, 0, -1};  // in front of the items
    auto* drag = tool->AddComponent<UIDragObject>();
    Frame({Touch(P::Began, {0, 0})});
    Frame({Touch(P::Moved, {30, 20})});
    Frame({Touch(P::Moved, {60, 25})});
    EXPECT_NEAR(tool->transform()->localPosition.x, 60, 1e-3);
    EXPECT_NEAR(tool->transform()->localPosition.y, 25, 1e-3);
    EXPECT_NEAR(x(), 0, 1e-3);  // the list under it did not move
    drag->restrictWithinPanel = true;
    Frame({Touch(P::Moved, {300, 25})});
    EXPECT_NEAR(tool->transform()->localPosition.x, 180, 1e-3);  // its right edge on the window's
    EXPECT_NEAR(tool->transform()->localPosition.y, 25, 1e-3);
    Frame({Touch(P::Ended, {300, 25})});
}

}  // namespace
}  // namespace zd::test
