/*
 * Moves a transform by drag deltas and can push it back inside a limiting rectangle. OnDrag
 * applies the whole movement first; KeepInside then measures the widgets where they ended up and
 * adds a correction, so the limit acts on the result and not on the delta.
 */
#include "ui/ui_drag_object.h"

#include <algorithm>
#include <cmath>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/type_registry.h"
#include "ui/ui_bounds.h"
#include "ui/ui_panel.h"
#include "ui/ui_root.h"

namespace zd {

void UIDragObject::Describe(TypeBuilder<UIDragObject>& t) {
    t.Field("target", &UIDragObject::target)
        .Field("dragMovement", &UIDragObject::dragMovement)
        .Field("restrictWithinPanel", &UIDragObject::restrictWithinPanel);
}

void UIDragObject::OnDrag(Vector2 delta) {
    Transform* t = target ? target.get() : transform();
    const Vector3 world = Vector3::Scale({delta.x, delta.y, 0}, dragMovement);
    // The delta is a direction in world units, so only rotation and scale matter: under a parent
    // of scale 2, a drag of 10 changes localPosition by 5.
    const Vector3 local = t->parent() ? t->parent()->worldToLocalMatrix().MultiplyVector(world) : world;
    t->localPosition = t->localPosition + local;
    if (restrictWithinPanel) KeepInside(t);
}

void UIDragObject::KeepInside(Transform* t) {
    // Starting from the parent leaves out a panel on the target itself, whose clip window would
    // travel with it.
    const UIPanel* panel = UIPanel::Find(t->parent());
    const Transform* space = panel ? panel->transform() : nullptr;
    Rect area;
    if (!panel || !panel->GetClipRect(area)) {
        // The visible screen, seen in the panel's units (world units without a panel).
        const UIView view = UIRoot::View(Screen::width(), Screen::height());
        Vector3 a = view.ScreenToWorld({0, 0}), b = view.ScreenToWorld({view.frameWidth, view.frameHeight});
        if (space) a = space->InverseTransformPoint(a), b = space->InverseTransformPoint(b);
        // Minimum and absolute difference give a proper rectangle whichever way round the
        // converted corners lie.
        area = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    Rect content;
    // A target without visible widgets has no box to hold and moves freely.
    if (!RelativeWidgetBounds(space, t, true, content)) return;
    const Vector2 fix = ConstrainOffset(content, area, false);
    if (fix.x == 0 && fix.y == 0) return;
    Vector3 world{fix.x, fix.y, 0};
    // The correction goes from panel units through world to the units of the target's parent.
    if (space) world = space->localToWorldMatrix().MultiplyVector(world);
    const Vector3 local = t->parent() ? t->parent()->worldToLocalMatrix().MultiplyVector(world) : world;
    t->localPosition = t->localPosition + local;
}

}  // namespace zd
