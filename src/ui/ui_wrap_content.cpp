/*
 * Lets a few children stand in for a long list by moving those far from the scroll window to the
 * other end. ResetLayout collects, orders and spaces the children, then calls WrapContent, which
 * shifts strays by the length of the whole row and announces each new index through
 * onInitializeItem. The order in children_ is fixed by ResetLayout, so a child keeps its wrapIndex
 * while its real index changes, and children added later take part only after another ResetLayout.
 */
#include "ui/ui_wrap_content.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/type_registry.h"
#include "ui/ui_event_system.h"
#include "ui/ui_panel.h"
#include "ui/ui_scroll_view.h"

namespace zd {

void UIWrapContent::Describe(TypeBuilder<UIWrapContent>& t) {
    t.Field("itemSize", &UIWrapContent::itemSize)
        .Field("cullContent", &UIWrapContent::cullContent)
        .Field("minIndex", &UIWrapContent::minIndex)
        .Field("maxIndex", &UIWrapContent::maxIndex)
        .Field("sortAlphabetically", &UIWrapContent::sortAlphabetically)
        .Method("ResetLayout", &UIWrapContent::ResetLayout)
        .Method("WrapContent", &UIWrapContent::WrapContent);
}

// Without a scroll view, or with any movement other than Vertical, the items run along x.
bool UIWrapContent::Horizontal() const {
    const UIScrollView* sv = scrollView_.get();
    return !sv || sv->movement != UIScrollView::Movement::Vertical;
}

void UIWrapContent::Place(Transform* child, int wrapIndex, int realIndex) {
    if (onInitializeItem) onInitializeItem(child->gameObject(), wrapIndex, realIndex);
}

void UIWrapContent::ResetLayout() {
    // Looked up first, because Horizontal reads scrollView_.
    scrollView_ = gameObject()->GetComponentInParent<UIScrollView>();
    std::vector<Transform*> kids;
    for (Transform* c : transform()->children())
        if (!c->IsDestroyed()) kids.push_back(c);
    const bool horizontal = Horizontal();
    // Both sorts are stable, so equal names or positions keep hierarchy order. By position, a
    // column runs from the top down, which means falling y.
    if (sortAlphabetically)
        std::stable_sort(kids.begin(), kids.end(),
                         [](Transform* a, Transform* b) { return a->name() < b->name(); });
    else
        std::stable_sort(kids.begin(), kids.end(), [horizontal](Transform* a, Transform* b) {
            return horizontal ? a->localPosition.x < b->localPosition.x
                              : a->localPosition.y > b->localPosition.y;
        });
    children_.clear();
    for (size_t i = 0; i < kids.size(); ++i) {
        Transform* t = kids[i];
        // With an itemSize of 100 the third child sits at x 200 in a row, or at y -200 in a
        // column.
        const float along = itemSize * static_cast<float>(i);
        t->localPosition =
            horizontal ? Vector3{along, 0, t->localPosition.z} : Vector3{0, -along, t->localPosition.z};
        children_.emplace_back(t);
        Place(t, static_cast<int>(i), static_cast<int>(i));
    }
    WrapContent();
}

void UIWrapContent::WrapContent() {
    UIScrollView* sv = scrollView_.get();
    const UIPanel* panel = sv ? sv->panel() : nullptr;
    Rect clip;
    // The itemSize test also keeps a zero or NaN out of the division below.
    if (!panel || !panel->GetClipRect(clip) || children_.empty() || !(itemSize > 0)) return;
    const bool horizontal = Horizontal();
    // The window's extent along the scroll axis, in this object's units.
    const Transform* pt = panel->transform();
    const Vector3 a = transform()->InverseTransformPoint(pt->TransformPoint({clip.x, clip.y, 0}));
    const Vector3 b = transform()->InverseTransformPoint(
        pt->TransformPoint({clip.x + clip.width, clip.y + clip.height, 0}));
    // The change of space can swap the corners, so the lower and upper ends are sorted out again
    // here.
    const float lo = horizontal ? std::min(a.x, b.x) : std::min(a.y, b.y);
    const float hi = horizontal ? std::max(a.x, b.x) : std::max(a.y, b.y);
    const float centre = (lo + hi) / 2;
    // Half the length of the whole row: five items of 100 give 250.
    const float extents = itemSize * static_cast<float>(children_.size()) * 0.5f;
    // Equal or reversed bounds mean no limit.
    const bool limited = minIndex < maxIndex;
    const UIEventSystem* events = cullContent ? Scene::Current().FindObjectOfType<UIEventSystem>() : nullptr;
    bool allWithinRange = true;
    for (size_t i = 0; i < children_.size(); ++i) {
        Transform* t = children_[i].get();
        // A child that is gone is passed over but still counts in the row's length, so the others
        // keep their spacing.
        if (!t) continue;
        Vector3 p = t->localPosition;
        // A reference into the copy `p`: the shift below reaches the child only if its new index
        // is allowed.
        float& along = horizontal ? p.x : p.y;
        const float distance = along - centre;
        if (distance < -extents || distance > extents) {
            // With extents 250 and the centre at 460, a child at 200 is 260 behind, so it moves by
            // 500 to 700 and gets index 7.
            along += distance < 0 ? 2 * extents : -2 * extents;
            const int real = static_cast<int>(std::lround(horizontal ? along / itemSize : -along / itemSize));
            if (!limited || (real >= minIndex && real <= maxIndex)) {
                t->localPosition = p;
                Place(t, static_cast<int>(i), real);
            } else {
                allWithinRange = false;
            }
        }
        if (cullContent) {
            const float at = horizontal ? t->localPosition.x : t->localPosition.y;
            // The position is the item's middle, so half an item is added on each side and a
            // partly visible item stays shown.
            const bool visible = at + itemSize / 2 > lo && at - itemSize / 2 < hi;
            GameObject* o = t->gameObject();
            // A pressed object is not switched, so culling does not cut off a press in progress.
            if (o->activeSelf() != visible && !(events && events->IsPressed(o))) o->SetActive(visible);
        }
    }
    // While each stray finds an allowed index, the view scrolls freely; a refused one means an end
    // of the list was reached, so the panel's limits apply.
    sv->restrictWithinPanel = !allWithinRange;
}

}  // namespace zd
