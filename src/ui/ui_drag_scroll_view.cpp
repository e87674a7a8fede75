/*
 * Passes an item's presses and drags on to a scroll view, looking one up among the ancestors when
 * none is set, and remembers an open press so that disabling the item can end it.
 */
#include "ui/ui_drag_scroll_view.h"

#include "engine/game_object.h"
#include "engine/type_registry.h"
#include "ui/ui_scroll_view.h"

namespace zd {

void UIDragScrollView::Describe(TypeBuilder<UIDragScrollView>& t) {
    t.Field("scrollView", &UIDragScrollView::scrollView);
}

UIScrollView* UIDragScrollView::Resolve() {
    if (!scrollView) scrollView = gameObject()->GetComponentInParent<UIScrollView>();
    return scrollView.get();
}

void UIDragScrollView::Start() {
    Resolve();
}

void UIDragScrollView::OnPress(bool pressed) {
    UIScrollView* sv = Resolve();
    if (!sv || !sv->isActiveAndEnabled()) return;
    // Set only when the press is passed on, so OnDisable releases nothing this item did not hold.
    pressing_ = pressed;
    sv->Press(pressed);
}

void UIDragScrollView::OnDrag(Vector2 delta) {
    if (UIScrollView* sv = Resolve(); sv && sv->isActiveAndEnabled()) sv->Drag(delta);
}

void UIDragScrollView::OnDisable() {
    if (!pressing_) return;
    pressing_ = false;
    if (UIScrollView* sv = scrollView.get()) sv->Press(false);
}

}  // namespace zd
