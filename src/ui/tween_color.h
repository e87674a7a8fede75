#pragma once
// Tweens the colour (alpha included) of the widget on the object from `from` to `to` (see
// ui_tweener.h for the timing rules). An object without a widget logs one warning.
#include "ui/ui_tweener.h"

namespace zd {

class TweenColor : public UITweener {
    ZD_COMPONENT("TweenColor")
  public:
    Color from = Color::white();
    Color to = Color::white();

    static void Describe(TypeBuilder<TweenColor>& t) {
        DescribeTweener(t);
        t.Field("from", &TweenColor::from).Field("to", &TweenColor::to);
    }

    /// Tweens `go`'s widget from its colour to `color` over `duration` seconds (adding the
    /// component when missing). Returns it; null for a null object.
    static TweenColor* Begin(GameObject* go, float duration, Color color);

  protected:
    void OnSample(float t) override;

  private:
    bool warned_ = false;
};

}  // namespace zd
