// The paged item list: page clamps, spring moves of the draw panel, arrow visibility and set-up.
#include "game/screens/my_scroll_view.h"

#include "engine/physics.h"
#include "game/game_types.h"
#include "ui/spring_panel.h"
#include "ui/ui_drag_scroll_view.h"
#include "ui/ui_event_system.h"
#include "ui/ui_fixture.h"
#include "ui/ui_panel.h"
#include "ui/ui_texture.h"

namespace zd::test {
namespace {

using P = TouchPhase;

// A window 400 wide onto a grid of 100-unit cells starting at x -150, with the previous arrow at
// x -250 and the next arrow at x 250.
class MyScrollViewTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterGameTypes();
        cameraObject->AddComponent<UIEventSystem>();
    }

    MyScrollView* Build(int items, UIScrollView::Movement movement = UIScrollView::Movement::Horizontal) {
        list = Make("list");
        auto* panel = list->AddComponent<UIPanel>();
        panel->clipping = UIClipping::Rectangle;
        panel->clipSize = {400, 100};
        list->AddComponent<UIScrollView>()->movement = movement;
        GameObject* g = Make("grid", list, {-150, 0, 0});
        auto* grid = g->AddComponent<UIGrid>();
        grid->cellWidth = 100;
        grid->cellHeight = 100;
        grid->arrangement = movement == UIScrollView::Movement::Vertical ? UIGrid::Arrangement::Vertical
                                                                         : UIGrid::Arrangement::Horizontal;
        for (int i = 0; i < items; ++i) {
            GameObject* item = Make(std::to_string(i), g);
            item->AddComponent<UITexture>();
            item->AddComponent<BoxCollider>()->size = {100, 100, 0};
            item->AddComponent<UIDragScrollView>();
        }
        prev = Make("prev", nullptr, {-250, 250, 0})->AddComponent<UITexture>();
        next = Make("next", nullptr, {250, -250, 0})->AddComponent<UITexture>();
        auto* paged = g->AddComponent<MyScrollView>();
        paged->elementsPerPage = 4;
        paged->previousArrow = prev;
        paged->nextArrow = next;
        paged->movement = movement;
        Frame();
        return paged;
    }
    float PanelX() const { return list->transform()->localPosition.x; }

    GameObject* list = nullptr;
    UITexture* prev = nullptr;
    UITexture* next = nullptr;
};

TEST_F(MyScrollViewTest, PagesClampToTheLastFullPageAndSpringThere) {
    MyScrollView* paged = Build(10);
    ASSERT_TRUE(paged->enabled());
    EXPECT_EQ(paged->SceneCamera.get(), camera);
    const int forward[] = {4, 6, 6}, back[] = {2, 0, 0};
    for (int want : forward) {
        paged->NextPage();
        EXPECT_EQ(paged->currentScrolledElements, want);
    }
    // The panel springs to its start minus the cell width times the first shown item.
    auto* spring = list->GetComponent<SpringPanel>();
    ASSERT_NE(spring, nullptr);
    EXPECT_EQ(spring->target, (Vector3{-600, 0, 0}));
    EXPECT_FLOAT_EQ(spring->strength, 8);
    Frames(200);
    EXPECT_FLOAT_EQ(PanelX(), -600);
    for (int want : back) {
        paged->PreviousPage();
        EXPECT_EQ(paged->currentScrolledElements, want);
    }
    Frames(200);
    EXPECT_FLOAT_EQ(PanelX(), 0);
}

TEST_F(MyScrollViewTest, AListShorterThanAPageStaysOnItsFirstItem) {
    for (int items : {3, 4}) {
        MyScrollView* paged = Build(items);
        paged->NextPage();
        EXPECT_EQ(paged->currentScrolledElements, 0) << items << " items";
        EXPECT_EQ(list->GetComponent<SpringPanel>()->target, (Vector3{0, 0, 0})) << items << " items";
    }
}

TEST_F(MyScrollViewTest, ArrowsShowWhileItemsLieBeyondThem) {
    MyScrollView* paged = Build(10);
    // Items span x -150..750: nothing before the previous arrow, plenty past the next one.
    EXPECT_FALSE(prev->gameObject()->activeSelf());
    EXPECT_TRUE(next->gameObject()->activeSelf());
    paged->NextPage();
    paged->NextPage();
    Frames(200);  // first item at -750, last at 150
    EXPECT_TRUE(prev->gameObject()->activeSelf());
    EXPECT_FALSE(next->gameObject()->activeSelf());

    // A drag by hand shows in the same frame and leaves the page index alone.
    paged->PreviousPage();
    paged->PreviousPage();
    Frames(200);
    Frame({Touch(P::Began, {0, 0})});
    Frame({Touch(P::Moved, {-120, 0})});  // the first item is now at -270
    EXPECT_TRUE(prev->gameObject()->activeSelf());
    EXPECT_EQ(paged->currentScrolledElements, 0);
    Frame({Touch(P::Ended, {-120, 0})});
}

TEST_F(MyScrollViewTest, VerticalListsTestTheArrowsAlongY) {
    Build(10, UIScrollView::Movement::Vertical);
    // Items run down from y 0 to -900: the first is below the previous arrow (y 250), the last below
    // the next arrow (y -250).
    EXPECT_FALSE(prev->gameObject()->activeSelf());
    EXPECT_TRUE(next->gameObject()->activeSelf());
}

TEST_F(MyScrollViewTest, VerticalListsPageAlongY) {
    MyScrollView* paged = Build(10, UIScrollView::Movement::Vertical);
    paged->NextPage();
    EXPECT_EQ(paged->currentScrolledElements, 4);
    // The list runs down, so the panel moves up by four cells to bring item 4 to the top.
    EXPECT_EQ(list->GetComponent<SpringPanel>()->target, (Vector3{0, 400, 0}));
    Frames(200);
    EXPECT_FLOAT_EQ(list->transform()->localPosition.y, 400);
    EXPECT_FLOAT_EQ(PanelX(), 0);
}

TEST_F(MyScrollViewTest, AnEmptyGridLeavesTheArrowsAsTheyAre) {
    Build(0);
    prev->gameObject()->SetActive(false);
    next->gameObject()->SetActive(true);
    Frames(3);
    EXPECT_FALSE(prev->gameObject()->activeSelf());
    EXPECT_TRUE(next->gameObject()->activeSelf());
}

TEST_F(MyScrollViewTest, WithoutAScrollViewItWarnsAndSwitchesOff) {
    GameObject* g = Make("grid");
    g->AddComponent<UIGrid>();
    auto* paged = g->AddComponent<MyScrollView>();
    Frame();
    EXPECT_TRUE(
        Log::Contains(LogLevel::Warning, "MyScrollView requires UIScrollView object in order to work"));
    EXPECT_FALSE(paged->enabled());
    paged->NextPage();  // nothing to move
    EXPECT_EQ(paged->currentScrolledElements, 0);
}

}  // namespace
}  // namespace zd::test
