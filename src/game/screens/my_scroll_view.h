#pragma once
// Turns a grid of items inside a scroll view into a paged list with two arrow buttons. Sits on the
// grid object; its scroll view is found among the grid's ancestors when it starts. The arrows move
// the list by a whole page with a spring move, and each arrow is shown only while there are items
// beyond it (checked after every frame's updates, so a hand drag shows in the same frame).
#include "engine/camera.h"
#include "engine/component.h"
#include "engine/math.h"
#include "ui/ui_grid.h"
#include "ui/ui_scroll_view.h"
#include "ui/ui_widget.h"

namespace zd {

class MyScrollView : public Component {
    ZD_COMPONENT("MyScrollView")
  public:
    float springStrength = 8;
    Ref<UIScrollView> scrollView;
    int elementsPerPage = 0;
    int currentScrolledElements = 0;
    Vector3 startingScrollPosition;
    Ref<UIGrid> grid;
    Ref<UIWidget> previousArrow;
    Ref<UIWidget> nextArrow;
    /// Chooses the arrow tests and the paging axis: vertical lists page along y, all others along x.
    UIScrollView::Movement movement = UIScrollView::Movement::Horizontal;
    Vector3 firstItemPosition;
    Vector3 lastItemPosition;
    Vector3 previousArrowPosition;
    Vector3 nextArrowPosition;
    Ref<Camera> SceneCamera;

    static void Describe(TypeBuilder<MyScrollView>& t);

    /// One page on: the first shown item moves up by elementsPerPage, but no further than
    /// (children of the grid object - elementsPerPage), and never below 0 (a short list stays put).
    void NextPage();
    /// One page back, down to the first item.
    void PreviousPage();
    /// Springs the scroll view's draw panel to startingScrollPosition - target.
    void MoveBy(Vector3 target);

    /// An object's world position taken through the scene camera's transform as a point, the
    /// common frame in which items and arrows are compared.
    Vector3 ReferencePosition(const Transform* t) const;

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    UIPanel* DrawPanel() const;
    /// How far the draw panel moves from its start for the current first item.
    Vector3 PageOffset(const UIGrid& g) const;
};

}  // namespace zd
