#pragma once
// The shared part of texture and sprite widgets: a picture stretched over the widget's rectangle,
// tinted by the widget colour, optionally shown in part for bars and progress rings.
#include <array>

#include "engine/field_traits.h"
#include "render/draw_list.h"
#include "ui/ui_widget.h"

namespace zd {

template <>
struct EnumNames<FillMethod> {
    static constexpr std::array<const char*, 4> names{"None", "Horizontal", "Vertical", "Radial360"};
};

template <>
struct EnumNames<FillOrigin> {
    static constexpr std::array<const char*, 4> names{"Top", "Right", "Bottom", "Left"};
};

class UIPictureWidget : public UIWidget {
  public:
    /// None shows the whole picture.
    FillMethod fillMethod = FillMethod::None;
    /// Horizontal: Right fills from the right edge, else from the left. Vertical: Bottom fills from
    /// the bottom edge, else from the top. Radial360: the direction the sweep starts from.
    FillOrigin fillOrigin = FillOrigin::Top;
    /// Turns the fill the other way: a radial sweep runs counter-clockwise, a bar fills from the
    /// opposite edge.
    bool invert = false;

    template <class T>
    static void DescribePicture(TypeBuilder<T>& t) {
        DescribeWidget(t);
        t.Field("fillMethod", &UIPictureWidget::fillMethod)
            .Field("fillOrigin", &UIPictureWidget::fillOrigin)
            .Field("invert", &UIPictureWidget::invert)
            .Field("fillAmount", &UIPictureWidget::fillAmount_);
    }

    /// The part shown, 0..1.
    float fillAmount() const { return fillAmount_; }
    /// Sets the part shown, clamped to 0..1 (NaN counts as 0).
    void SetFillAmount(float amount);

    void Draw(DrawList& list, const UIDrawContext& ctx) override;

  private:
    float fillAmount_ = 1;
};

}  // namespace zd
