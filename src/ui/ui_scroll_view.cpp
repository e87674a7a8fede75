/*
 * Scrolls a clipping panel by moving its object while shifting the clip window the other way.
 * Press and Drag follow the finger and build up velocity_; the release turns that into momentum_,
 * which Update spends frame by frame until it dies away or a SpringPanel takes over. Every direct
 * move goes through MoveRelative, which keeps the window in place. Bounds are checked by comparing
 * the content's box with the panel's clip rectangle, both in the panel's local units.
 */
#include "ui/ui_scroll_view.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/type_registry.h"
#include "ui/spring_panel.h"
#include "ui/ui_bounds.h"
#include "ui/ui_panel.h"

namespace zd {
namespace {

// Below this coasting speed (units per second) the list has stopped.
constexpr float kStillSpeed = 1;

// Turns a vector in the panel's local units into its parent's units, the ones localPosition is in.
// Position is left out because only moves are converted.
Matrix4 OwnLocalAxes(const Transform* t) {
    return Matrix4::TRS({}, t->localEulerAngles, t->localScale);
}

}  // namespace

void UIScrollView::Describe(TypeBuilder<UIScrollView>& t) {
    t.Field("movement", &UIScrollView::movement)
        .Field("dragEffect", &UIScrollView::dragEffect)
        .Field("customMovement", &UIScrollView::customMovement)
        .Field("restrictWithinPanel", &UIScrollView::restrictWithinPanel)
        .Field("disableDragIfFits", &UIScrollView::disableDragIfFits)
        .Field("momentumAmount", &UIScrollView::momentumAmount)
        .Field("dampenStrength", &UIScrollView::dampenStrength)
        .Field("springStrength", &UIScrollView::springStrength)
        .Method("ResetPosition", &UIScrollView::ResetPosition);
}

UIPanel* UIScrollView::panel() const {
    return GetComponent<UIPanel>();
}

bool UIScrollView::GetBounds(Rect& out) const {
    return RelativeWidgetBounds(transform(), transform(), false, out);
}

Vector2 UIScrollView::AllowedAxes(Vector2 v) const {
    switch (movement) {
        case Movement::Horizontal:
            return {v.x, 0};
        case Movement::Vertical:
            return {0, v.y};
        case Movement::Unrestricted:
            return v;
        case Movement::Custom:
            return {v.x * customMovement.x, v.y * customMovement.y};
    }
    // Reached only if movement holds a value outside the enum.
    return v;
}

Vector2 UIScrollView::CalculateConstrainOffset() const {
    const UIPanel* p = panel();
    Rect clip, content;
    if (!p || !p->GetClipRect(clip) || !GetBounds(content)) return {};
    const Vector2 c = ConstrainOffset(content, clip, true);
    // Locked axes are zeroed, so content sticking out along one never starts a spring.
    return {canMoveHorizontally() ? c.x : 0, canMoveVertically() ? c.y : 0};
}

bool UIScrollView::RestrictWithinBounds(bool instant) {
    const Vector2 c = CalculateConstrainOffset();
    // Offsets below a thousandth of a unit count as in bounds, so rounding left over from a move
    // does not start another one.
    if (std::fabs(c.x) < 1e-3f && std::fabs(c.y) < 1e-3f) return false;
    if (instant) {
        MoveRelative({c.x, c.y, 0});
    } else {
        Transform* t = transform();
        SpringPanel::Begin(gameObject(), t->localPosition + OwnLocalAxes(t).MultiplyVector({c.x, c.y, 0}),
                           springStrength);
    }
    // Coasting has to end here, or Update would go on pushing against the correction.
    momentum_ = {};
    return true;
}

void UIScrollView::MoveRelative(Vector3 offset) {
    Transform* t = transform();
    const Vector3 move = OwnLocalAxes(t).MultiplyVector({offset.x, offset.y, 0});
    t->localPosition = t->localPosition + move;
    // Takes the same parent-space move that was just added to the position; any other value would
    // make the window drift.
    if (UIPanel* p = panel()) p->CompensateMove(move);
}

Vector3 UIScrollView::ToPanelLocal(Vector3 world) const {
    return transform()->worldToLocalMatrix().MultiplyVector(world);
}

void UIScrollView::MoveAbsolute(Vector3 offset) {
    MoveRelative(ToPanelLocal(offset));
}

void UIScrollView::ResetPosition() {
    // The spring and the speeds are cleared before the early return, so motion stops even when
    // there is nothing to align.
    SpringPanel::Stop(gameObject());
    momentum_ = velocity_ = {};
    const UIPanel* p = panel();
    Rect clip, content;
    if (!p || !p->GetClipRect(clip) || !GetBounds(content)) return;
    const float dx = canMoveHorizontally() ? clip.x - content.x : 0;
    // y runs up, so the top edge is y + height: a window top at 100 and a content top at 50 give a
    // move of 50 up.
    const float dy = canMoveVertically() ? (clip.y + clip.height) - (content.y + content.height) : 0;
    MoveRelative({dx, dy, 0});
}

void UIScrollView::Press(bool pressed) {
    if (pressed) {
        pressed_ = true;
        dragged_ = false;
        momentum_ = velocity_ = {};
        SpringPanel::Stop(gameObject());
        return;
    }
    // A release without a press is ignored, for example when OnDisable has dropped the press in
    // between.
    if (!pressed_) return;
    pressed_ = false;
    const bool dragged = dragged_;
    dragged_ = false;
    momentum_ = dragEffect == DragEffect::None ? Vector3{} : velocity_ * momentumAmount;
    velocity_ = {};
    if (restrictWithinPanel &&
        (momentum_.magnitude() < kStillSpeed || CalculateConstrainOffset() != Vector2{}))
        RestrictWithinBounds(dragEffect == DragEffect::None);
    if (dragged) {
        // Runs over a copy, so a callback may add or remove listeners without breaking the loop;
        // one removed during the loop still runs this time.
        const auto listeners = onDragFinished_;
        for (const auto& [handle, fn] : listeners) fn();
    }
}

void UIScrollView::Drag(Vector2 delta) {
    if (!pressed_ || !isActiveAndEnabled()) return;
    if (disableDragIfFits) {
        Rect clip, content;
        const UIPanel* p = panel();
        // Only axes the list can move along have to fit. Returning here leaves dragged_ unset, so
        // the finish callbacks do not run.
        if (p && p->GetClipRect(clip) && GetBounds(content) &&
            (!canMoveHorizontally() || content.width <= clip.width) &&
            (!canMoveVertically() || content.height <= clip.height))
            return;
    }
    // Converted before the axes are filtered, so a rotated panel scrolls along its own axes rather
    // than the world's.
    const Vector3 local = ToPanelLocal({delta.x, delta.y, 0});
    Vector2 v = AllowedAxes({local.x, local.y});
    if (dragEffect == DragEffect::MomentumAndSpring && restrictWithinPanel) {
        // Measured before the move, so the drag that first crosses an edge still moves in full and
        // the next ones are halved.
        const Vector2 c = CalculateConstrainOffset();
        if (c.x != 0) v.x *= 0.5f;
        if (c.y != 0) v.y *= 0.5f;
    }
    if (v.x == 0 && v.y == 0) return;
    dragged_ = true;
    MoveRelative({v.x, v.y, 0});
    const float dt = Time::deltaTime();
    if (dt > 0) {
        const Vector3 speed{v.x / dt, v.y / dt, 0};
        // Drags in successive frames are blended to smooth out jitter: an old speed of 100 and a
        // new one of 200 give 40 + 120 = 160. After a gap the old speed is dropped.
        velocity_ = Time::frameCount() - lastDragFrame_ <= 1 ? velocity_ * 0.4f + speed * 0.6f : speed;
    }
    lastDragFrame_ = Time::frameCount();
}

void UIScrollView::Update() {
    const float dt = Time::deltaTime();
    if (!(dt > 0)) return;
    if (pressed_) {
        // A finger held still before letting go should not fling the list.
        if (Time::frameCount() - lastDragFrame_ > 1) velocity_ = velocity_ * std::exp(-20 * dt);
        return;
    }
    if (momentum_ == Vector3{}) return;
    if (const SpringPanel* sp = GetComponent<SpringPanel>(); sp && sp->enabled()) {
        momentum_ = {};  // a spring move (centring, paging) has taken over
        return;
    }
    MoveRelative(momentum_ * dt);
    // The exponential makes the slowdown independent of the frame rate. At strength 9, a speed of
    // 600 falls below 1 after about 0.7 seconds.
    momentum_ = momentum_ * std::exp(-dampenStrength * dt);
    if (restrictWithinPanel && dragEffect == DragEffect::MomentumAndSpring &&
        CalculateConstrainOffset() != Vector2{}) {
        RestrictWithinBounds(false);
        return;
    }
    if (momentum_.magnitude() < kStillSpeed) {
        momentum_ = {};
        // With plain Momentum the coast may run past an edge; this is where it is brought back.
        if (restrictWithinPanel) RestrictWithinBounds(false);
    }
}

void UIScrollView::OnDisable() {
    pressed_ = dragged_ = false;
    momentum_ = velocity_ = {};
}

int UIScrollView::AddOnDragFinished(std::function<void()> fn) {
    // Handles count up and are not reused after removal, so an old handle cannot remove a newer
    // listener.
    const int h = nextHandle_++;
    onDragFinished_.emplace_back(h, std::move(fn));
    return h;
}

void UIScrollView::RemoveOnDragFinished(int handle) {
    std::erase_if(onDragFinished_, [handle](const auto& e) { return e.first == handle; });
}

}  // namespace zd
