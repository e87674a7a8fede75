/*
 * Keeps a widget's size and ratio consistent and turns them into geometry. The public setters
 * check their input, store it and let ApplyAspect decide which value gives way. The rectangle is
 * worked out afresh from pivot and size on each call, and the world corners and draw placement
 * build on it, so a change needs no refresh step.
 */
#include "ui/ui_widget.h"

#include <cmath>
#include <string>

#include "engine/game_object.h"
#include "engine/texture.h"
#include "engine/transform.h"
#include "platform/log.h"
#include "ui/ui_panel.h"

namespace zd {
namespace {

// The isfinite test turns away NaN and infinity, which would otherwise spread into the ratio and
// the other side.
bool ValidSize(const UIWidget& w, float v, const char* what) {
    if (std::isfinite(v) && v >= 0) return true;
    Log::Warning(std::string("UIWidget '") + w.name() + "': " + what + " " + std::to_string(v) +
                 " refused (sizes are 0 or more)");
    return false;
}

}  // namespace

void UIWidget::Awake() {
    // Scene files set the sizes and the ratio field by field; make them agree once loaded.
    if (!(aspectRatio_ > 0) || !std::isfinite(aspectRatio_)) aspectRatio_ = 1;
    ApplyAspect();
    OnWidgetAwake();
}

// With a ratio of 2, BasedOnWidth turns a width of 300 into a height of 150. Free works the other
// way round and records the ratio; a height of 0 leaves the last ratio in place.
void UIWidget::ApplyAspect() {
    switch (keepAspectRatio) {
        case AspectRatioSource::Free:
            if (height_ > 0) aspectRatio_ = width_ / height_;
            break;
        case AspectRatioSource::BasedOnWidth:
            height_ = width_ / aspectRatio_;
            break;
        case AspectRatioSource::BasedOnHeight:
            width_ = height_ * aspectRatio_;
            break;
    }
}

void UIWidget::SetWidth(float w) {
    if (!ValidSize(*this, w, "width")) return;
    width_ = w;
    ApplyAspect();
}

void UIWidget::SetHeight(float h) {
    if (!ValidSize(*this, h, "height")) return;
    height_ = h;
    ApplyAspect();
}

void UIWidget::SetDimensions(float w, float h) {
    // Both sides are checked before either is stored, so a refused call leaves the old size whole.
    if (!ValidSize(*this, w, "width") || !ValidSize(*this, h, "height")) return;
    width_ = w;
    height_ = h;
    ApplyAspect();
}

void UIWidget::SetSizeUnconstrained(float w, float h) {
    width_ = w;
    height_ = h;
    if (keepAspectRatio == AspectRatioSource::Free && h > 0) aspectRatio_ = w / h;
}

void UIWidget::SetAspectRatio(float ratio) {
    if (!(ratio > 0) || !std::isfinite(ratio)) {
        Log::Warning("UIWidget '" + name() + "': aspect ratio " + std::to_string(ratio) +
                     " refused (it must be above 0)");
        return;
    }
    aspectRatio_ = ratio;
    // Under Free, ApplyAspect would at once overwrite the new ratio with width / height.
    if (keepAspectRatio != AspectRatioSource::Free) ApplyAspect();
}

Vector2 UIWidget::pivotOffset() const {
    const int i = static_cast<int>(pivot);
    // A value outside the nine pivots counts as the centre.
    if (i < 0 || i > 8) return {0.5f, 0.5f};
    // Right is 5, so column 2 and row 1 give (1, 0.5), the middle of the right edge.
    const int col = i % 3, row = i / 3;  // rows run top, middle, bottom
    return {static_cast<float>(col) * 0.5f, 1.0f - static_cast<float>(row) * 0.5f};
}

Rect UIWidget::localRect() const {
    const Vector2 p = pivotOffset();
    // A 100 x 40 widget with pivot TopLeft has offset (0, 1), so its rectangle starts at (0, -40)
    // and hangs below the object.
    return {-p.x * width_, -p.y * height_, width_, height_};
}

std::array<Vector3, 4> UIWidget::worldCorners() const {
    const Rect r = localRect();
    const Matrix4 m = transform()->localToWorldMatrix();
    return {m.MultiplyPoint({r.x, r.y, 0}), m.MultiplyPoint({r.x, r.y + r.height, 0}),
            m.MultiplyPoint({r.x + r.width, r.y + r.height, 0}), m.MultiplyPoint({r.x + r.width, r.y, 0})};
}

void UIWidget::MakePixelPerfect() {
    const TexturePtr t = picture();
    if (!t) return;
    // Written directly, without ApplyAspect, so the picture's size wins over the ratio kept until
    // now.
    width_ = static_cast<float>(t->width());
    height_ = static_cast<float>(t->height());
    if (height_ > 0) aspectRatio_ = width_ / height_;
}

void UIWidget::Draw(DrawList&, const UIDrawContext&) {}

UIPanel* UIWidget::panel() const {
    return gameObject()->GetComponentInParent<UIPanel>();
}

WidgetPlacement PlaceWidget(const UIWidget& w, const UIDrawContext& ctx) {
    // For a rectangle with y -40 and height 40, the flipped one starts at 0, level with the
    // object.
    const Rect r = w.localRect();
    // Flipping y makes the rectangle's top edge (r.y + height) the command's first row.
    return {ctx.toFrame * Affine::Scale(1, -1), Rect{r.x, -(r.y + r.height), r.width, r.height}};
}

}  // namespace zd
