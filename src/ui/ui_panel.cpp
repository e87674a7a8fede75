/*
 * Works out a panel's clip rectangle in local units, tests points against it and shifts it when
 * the panel moves. ClipContains builds on GetClipRect, so both agree on when the panel clips at
 * all.
 */
#include "ui/ui_panel.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/type_registry.h"

namespace zd {

void UIPanel::Describe(TypeBuilder<UIPanel>& t) {
    t.Field("depth", &UIPanel::depth)
        .Field("alpha", &UIPanel::alpha)
        .Field("clipping", &UIPanel::clipping)
        .Field("clipTexture", &UIPanel::clipTexture)
        .Field("clipCenter", &UIPanel::clipCenter)
        .Field("clipSize", &UIPanel::clipSize)
        .Field("clipOffset", &UIPanel::clipOffset);
}

bool UIPanel::GetClipRect(Rect& out) const {
    if (clipping == UIClipping::None) return false;
    Vector2 size = clipSize;
    // One missing side is enough to replace both with the texture's size.
    if ((size.x <= 0 || size.y <= 0) && clipping == UIClipping::TextureMask && clipTexture)
        size = {static_cast<float>(clipTexture->width()), static_cast<float>(clipTexture->height())};
    if (size.x <= 0 || size.y <= 0) return false;
    // With centre (10, 0), offset (0, -50) and size 200 x 100, the rectangle starts at (-90,
    // -100).
    const Vector2 c = clipCenter + clipOffset;
    out = {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
    return true;
}

bool UIPanel::ClipContains(Vector3 world) const {
    Rect r;
    if (!GetClipRect(r)) return true;
    // Testing in local space keeps the check right for a rotated or scaled panel; z is ignored and
    // the edges count as inside.
    const Vector3 p = transform()->InverseTransformPoint(world);
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

void UIPanel::CompensateMove(Vector3 localMove) {
    const Transform* t = transform();
    // The move is in the parent's units; the clip offset lives in the panel's own.
    const Matrix4 toLocal = Matrix4::TRS({}, t->localEulerAngles, t->localScale).InverseAffine();
    // At scale 2, a move of 10 is 5 local units; taking 5 off the offset moves the window back by
    // 10 in the parent.
    const Vector3 d = toLocal.MultiplyVector(localMove);
    clipOffset = clipOffset - Vector2{d.x, d.y};
}

UIPanel* UIPanel::Find(const Transform* t) {
    return t ? t->gameObject()->GetComponentInParent<UIPanel>() : nullptr;
}

}  // namespace zd
