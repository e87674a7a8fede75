/*
 * Springs a scroll view so that a chosen child lands at the centre of the clip window. Recenter
 * picks the nearest child and hands it to CenterOn, which turns the distance into a new local
 * position for the scroll view and starts a SpringPanel on it. The end of a drag triggers Recenter
 * through a handler held from OnEnable to OnDisable.
 */
#include "ui/ui_center_on_child.h"

#include "engine/game_object.h"
#include "engine/type_registry.h"
#include "platform/log.h"
#include "ui/spring_panel.h"
#include "ui/ui_panel.h"
#include "ui/ui_scroll_view.h"

namespace zd {

void UICenterOnChild::Describe(TypeBuilder<UICenterOnChild>& t) {
    t.Field("springStrength", &UICenterOnChild::springStrength)
        .Method("Recenter", &UICenterOnChild::Recenter);
}

UIScrollView* UICenterOnChild::FindScrollView() {
    // The search begins at the parent, so a scroll view on this very object is not considered. It
    // is repeated on later calls for as long as none is held.
    if (!scrollView_) {
        const Transform* parent = transform()->parent();
        scrollView_ = parent ? parent->gameObject()->GetComponentInParent<UIScrollView>() : nullptr;
    }
    return scrollView_.get();
}

void UICenterOnChild::OnEnable() {
    if (UIScrollView* sv = FindScrollView()) dragHandle_ = sv->AddOnDragFinished([this] { Recenter(); });
    Recenter();
}

void UICenterOnChild::OnDisable() {
    // Uses the stored reference without a new search, since the handle belongs to the view that
    // issued it; 0 means nothing is registered.
    if (UIScrollView* sv = scrollView_.get(); sv && dragHandle_) sv->RemoveOnDragFinished(dragHandle_);
    dragHandle_ = 0;
}

bool UICenterOnChild::WindowCentre(Vector3& world) {
    UIScrollView* sv = FindScrollView();
    const UIPanel* panel = sv ? sv->panel() : nullptr;
    if (!panel) return false;
    Rect clip;
    Vector2 c = panel->clipCenter + panel->clipOffset;
    if (panel->GetClipRect(clip)) c = {clip.x + clip.width / 2, clip.y + clip.height / 2};
    // The clip centre is in the panel's local units, while the children are compared in world
    // space.
    world = panel->transform()->TransformPoint({c.x, c.y, 0});
    return true;
}

void UICenterOnChild::Recenter() {
    Vector3 centre;
    if (!WindowCentre(centre)) return;
    Transform* best = nullptr;
    float bestDistance = 0;
    for (Transform* child : transform()->children()) {
        if (child->IsDestroyed() || !child->gameObject()->activeSelf()) continue;
        const Vector3 d = child->position() - centre;
        // The squared distance is enough for ranking, and z is ignored. On a tie the earlier child
        // stays chosen.
        const float dist = Vector2{d.x, d.y}.sqrMagnitude();
        if (!best || dist < bestDistance) best = child, bestDistance = dist;
    }
    if (best) CenterOn(best);
}

void UICenterOnChild::CenterOn(Transform* target) {
    if (!target) return;
    UIScrollView* sv = FindScrollView();
    Vector3 centre;
    if (!sv || !WindowCentre(centre)) {
        Log::Warning("UICenterOnChild on '" + gameObject()->name + "' has no scroll view above it");
        return;
    }
    Transform* pt = sv->transform();
    const Vector3 offset = pt->InverseTransformPoint(target->position()) - pt->InverseTransformPoint(centre);
    const Vector3 along{sv->canMoveHorizontally() ? offset.x : 0, sv->canMoveVertically() ? offset.y : 0, 0};
    // The offset is in the scroll view's local units but localPosition is in its parent's, so its
    // rotation and scale are applied: at scale 2, an item 30 units right of the centre needs a
    // move of -60.
    const Vector3 move = Matrix4::TRS({}, pt->localEulerAngles, pt->localScale).MultiplyVector(along);
    SpringPanel::Begin(sv->gameObject(), pt->localPosition - move, springStrength);
    centered_ = target->gameObject();
    // Runs as the spring starts, before the list has arrived.
    if (onCenter) onCenter(target->gameObject());
}

GameObject* UICenterOnChild::centeredObject() const {
    return centered_.get();
}

}  // namespace zd
