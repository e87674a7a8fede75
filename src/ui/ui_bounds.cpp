/*
 * Measures the box around a subtree's widgets and works out the shift that brings one box within
 * another. Grow widens a single running box, passed by reference through the recursion, and
 * Constrain solves each axis on its own.
 */
#include "ui/ui_bounds.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "ui/ui_widget.h"

namespace zd {
namespace {

void Grow(const Matrix4& toRelative, const Transform* t, bool includeSelf, float& x0, float& y0, float& x1,
          float& y1, bool& any) {
    const GameObject* o = t->gameObject();
    // An inactive object ends its whole branch, while a disabled widget is skipped alone and the
    // children of its object still count.
    if (!o->activeSelf()) return;
    if (includeSelf)
        for (const UIWidget* w : o->GetComponents<UIWidget>()) {
            if (!w->enabled()) continue;
            for (const Vector3& c : w->worldCorners()) {
                const Vector3 p = toRelative.MultiplyPoint(c);
                x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
                x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
                any = true;
            }
        }
    for (const Transform* child : t->children())
        if (!child->IsDestroyed()) Grow(toRelative, child, true, x0, y0, x1, y1, any);
}

// One axis of ConstrainOffset.
float Constrain(float cMin, float cMax, float aMin, float aMax, bool alignFitting, bool alignToMax) {
    // Oversized content must leave no gap at either edge: in an area 0..200, content at 20..320
    // moves by -20, and content at -50..250 already covers it and stays.
    if (cMax - cMin > aMax - aMin) {
        if (cMin > aMin) return aMin - cMin;
        if (cMax < aMax) return aMax - cMax;
        return 0;
    }
    // y grows upwards, so the top edge is the maximum on that axis and the left edge the minimum
    // on x.
    if (alignFitting) return alignToMax ? aMax - cMax : aMin - cMin;
    if (cMin < aMin) return aMin - cMin;
    if (cMax > aMax) return aMax - cMax;
    return 0;
}

}  // namespace

bool RelativeWidgetBounds(const Transform* relativeTo, const Transform* content, bool includeRoot,
                          Rect& out) {
    if (!content) return false;
    // The box starts inside out, so the first corner sets all four sides.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    bool any = false;
    Grow(relativeTo ? relativeTo->worldToLocalMatrix() : Matrix4::Identity(), content, includeRoot, x0, y0,
         x1, y1, any);
    if (!any) return false;
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

Vector2 ConstrainOffset(const Rect& content, const Rect& area, bool alignFitting) {
    return {
        Constrain(content.x, content.x + content.width, area.x, area.x + area.width, alignFitting, false),
        Constrain(content.y, content.y + content.height, area.y, area.y + area.height, alignFitting, true)};
}

}  // namespace zd
