/*
 * Pages a scroll view by whole grid cells and shows its arrows only while items lie beyond them.
 * Start records the panel's resting position and the places of both arrows; LateUpdate compares
 * the first and last items with those places. NextPage and PreviousPage change one count of
 * scrolled items, which PageOffset turns into a distance and MoveBy into a spring target measured
 * from the resting position.
 */
#include "game/screens/my_scroll_view.h"

#include <algorithm>
#include <string>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/type_registry.h"
#include "platform/log.h"
#include "ui/spring_panel.h"
#include "ui/ui_panel.h"

namespace zd {

void MyScrollView::Describe(TypeBuilder<MyScrollView>& t) {
    t.Field("springStrength", &MyScrollView::springStrength)
        .Field("scrollView", &MyScrollView::scrollView)
        .Field("elementsPerPage", &MyScrollView::elementsPerPage)
        .Field("currentScrolledElements", &MyScrollView::currentScrolledElements)
        .Field("startingScrollPosition", &MyScrollView::startingScrollPosition)
        .Field("grid", &MyScrollView::grid)
        .Field("previousArrow", &MyScrollView::previousArrow)
        .Field("nextArrow", &MyScrollView::nextArrow)
        .Field("movement", &MyScrollView::movement)
        .Field("firstItemPosition", &MyScrollView::firstItemPosition)
        .Field("lastItemPosition", &MyScrollView::lastItemPosition)
        .Field("previousArrowPosition", &MyScrollView::previousArrowPosition)
        .Field("nextArrowPosition", &MyScrollView::nextArrowPosition)
        .Field("SceneCamera", &MyScrollView::SceneCamera)
        .Method("NextPage", &MyScrollView::NextPage)
        .Method("PreviousPage", &MyScrollView::PreviousPage);
}

// Arrows and items go through this same mapping, which is what makes their coordinates comparable;
// with no camera both stay in world space.
Vector3 MyScrollView::ReferencePosition(const Transform* t) const {
    const Vector3 world = t->position();
    const Camera* cam = SceneCamera.get();
    return cam ? cam->transform()->TransformPoint(world) : world;
}

UIPanel* MyScrollView::DrawPanel() const {
    const UIScrollView* sv = scrollView.get();
    return sv ? sv->panel() : nullptr;
}

void MyScrollView::Start() {
    // Must be set before the arrow positions are taken: they would otherwise be recorded in world
    // space and later compared with items mapped through the camera.
    SceneCamera = Scene::Current().FindObjectOfType<Camera>();
    scrollView = gameObject()->GetComponentInParent<UIScrollView>();
    if (!scrollView) {
        Log::Warning(std::string(kTypeName) + " requires " + UIScrollView::kTypeName +
                     " object in order to work");
        // Without a scroll view there is nothing to page, and NextPage and PreviousPage also
        // return early in that case.
        SetEnabled(false);
        return;
    }
    grid = GetComponent<UIGrid>();
    currentScrolledElements = 0;
    if (const UIPanel* p = DrawPanel()) startingScrollPosition = p->transform()->localPosition;
    if (const UIWidget* a = previousArrow.get())
        previousArrowPosition = ReferencePosition(a->transform());
    else
        Log::Error("MyScrollView on '" + gameObject()->name + "': previousArrow is not set");
    if (const UIWidget* a = nextArrow.get())
        nextArrowPosition = ReferencePosition(a->transform());
    else
        Log::Error("MyScrollView on '" + gameObject()->name + "': nextArrow is not set");
}

void MyScrollView::LateUpdate() {
    const UIGrid* g = grid.get();
    if (!g) return;
    const std::vector<Transform*> items = g->GetChildList();
    // front() and back() below need at least one item; an empty grid leaves the arrows as they
    // were.
    if (items.empty()) return;
    firstItemPosition = ReferencePosition(items.front());
    lastItemPosition = ReferencePosition(items.back());
    UIWidget* prev = previousArrow.get();
    UIWidget* next = nextArrow.get();
    switch (movement) {
        case UIScrollView::Movement::Horizontal:
            // With the previous arrow recorded at x -200, a first item at -350 has scrolled past
            // it and the arrow shows; at -150 it hides. The vertical case turns the comparisons
            // round because y falls from the first item to the last.
            if (prev) prev->gameObject()->SetActive(firstItemPosition.x < previousArrowPosition.x);
            if (next) next->gameObject()->SetActive(lastItemPosition.x > nextArrowPosition.x);
            break;
        case UIScrollView::Movement::Vertical:
            if (prev) prev->gameObject()->SetActive(firstItemPosition.y > previousArrowPosition.y);
            if (next) next->gameObject()->SetActive(lastItemPosition.y < nextArrowPosition.y);
            break;
        case UIScrollView::Movement::Unrestricted:
        case UIScrollView::Movement::Custom:
            break;
    }
}

void MyScrollView::NextPage() {
    if (!scrollView || !DrawPanel()) return;
    const UIGrid* g = grid.get();
    if (!g) {
        Log::Error("MyScrollView on '" + gameObject()->name + "': no grid on its object");
        return;
    }
    // Counts items, not pages. With 10 children and 4 per page the limit is 6, so the stops are 0,
    // 4 and 6, which keeps the last page full.
    currentScrolledElements += elementsPerPage;
    // A list shorter than a page has nothing beyond it: it stays on its first item instead of
    // sliding a cell the wrong way.
    const int limit = std::max(0, transform()->childCount() - elementsPerPage);
    if (currentScrolledElements > limit) currentScrolledElements = limit;
    MoveBy(PageOffset(*g));
}

void MyScrollView::PreviousPage() {
    if (!scrollView || !DrawPanel()) return;
    const UIGrid* g = grid.get();
    if (!g) {
        Log::Error("MyScrollView on '" + gameObject()->name + "': no grid on its object");
        return;
    }
    // Steps back from the clamped count, so after 6 the stops are 2 and 0, not the 4 passed on the
    // way forward.
    currentScrolledElements = std::max(0, currentScrolledElements - elementsPerPage);
    MoveBy(PageOffset(*g));
}

// Three items of width 100 give x 300, and of height 100 in a vertical list y -300. MoveBy
// subtracts the result, so the panel goes 300 left or 300 up. Movements other than Vertical page
// along x.
Vector3 MyScrollView::PageOffset(const UIGrid& g) const {
    const float n = static_cast<float>(currentScrolledElements);
    // A vertical list runs down the screen, so its pages move the panel up by whole cells.
    if (movement == UIScrollView::Movement::Vertical) return {0, -g.cellHeight * n, 0};
    return {g.cellWidth * n, 0, 0};
}

// `target` is an offset from the resting position, not from where the panel is now, so a tap
// during a running spring or after a drag still ends on a whole cell.
void MyScrollView::MoveBy(Vector3 target) {
    UIPanel* p = DrawPanel();
    if (!p) return;
    SpringPanel::Begin(p->gameObject(), startingScrollPosition - target, springStrength);
}

}  // namespace zd
