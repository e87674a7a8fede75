/*
 * Turns a picture widget's texture, colour and fill settings into one image draw command, and adds
 * nothing when there is no picture or the fill is empty.
 */
#include "ui/ui_picture_widget.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/texture.h"

namespace zd {

void UIPictureWidget::SetFillAmount(float amount) {
    // NaN is tested first because std::clamp would pass it through.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void UIPictureWidget::Draw(DrawList& list, const UIDrawContext& ctx) {
    TexturePtr pic = picture();
    if (!pic || pic->width() <= 0 || pic->height() <= 0) return;
    // Clamped again because the registered field writes fillAmount_ directly, without the setter.
    const float fill = std::clamp(fillAmount_, 0.0f, 1.0f);
    if (fillMethod != FillMethod::None && !(fill > 0)) return;
    const WidgetPlacement place = PlaceWidget(*this, ctx);
    ImageCommand c;
    c.texture = std::move(pic);
    c.rect = place.rect;
    c.transform = place.transform;
    c.tint = {color.r, color.g, color.b, 1};
    c.alpha = ctx.alpha;
    c.fill.method = fillMethod;
    c.fill.amount = fill;
    c.fill.clockwise = !invert;
    // Bars read only their own axis, so invert picks the opposite edge of that axis.
    switch (fillMethod) {
        case FillMethod::Horizontal:
            // Right with invert gives Left; every origin other than Right counts as Left, so the
            // default Top with invert fills from the right.
            c.fill.origin =
                ((fillOrigin == FillOrigin::Right) != invert) ? FillOrigin::Right : FillOrigin::Left;
            break;
        case FillMethod::Vertical:
            c.fill.origin =
                ((fillOrigin == FillOrigin::Bottom) != invert) ? FillOrigin::Bottom : FillOrigin::Top;
            break;
        default:
            // A radial fill keeps its start direction; invert has already reversed its sweep
            // through the clockwise flag.
            c.fill.origin = fillOrigin;
            break;
    }
    list.Add(std::move(c));
}

}  // namespace zd
