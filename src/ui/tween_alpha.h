#pragma once
// Tweens an alpha from `from` to `to` (see ui_tweener.h for the timing rules): the alpha of the
// panel on the object when it has one (fading the whole layer), else of its widget. An object with
// neither logs one warning and is left alone.
#include "ui/ui_tweener.h"

namespace zd {

class TweenAlpha : public UITweener {
    ZD_COMPONENT("TweenAlpha")
  public:
    float from = 1;
    float to = 1;

    static void Describe(TypeBuilder<TweenAlpha>& t) {
        DescribeTweener(t);
        t.Field("from", &TweenAlpha::from).Field("to", &TweenAlpha::to);
    }

    /// The alpha it drives now (1 without a panel or widget).
    float value() const;
    void SetValue(float alpha);

    /// Fades `go` from its alpha to `alpha` over `duration` seconds (adding the component when
    /// missing). Returns it; null for a null object.
    static TweenAlpha* Begin(GameObject* go, float duration, float alpha) {
        return BeginTween<TweenAlpha>(go, duration, [&](TweenAlpha& t) {
            t.from = t.value();
            t.to = alpha;
        });
    }

  protected:
    void OnSample(float t) override { SetValue(TweenLerp(from, to, t)); }

  private:
    bool warned_ = false;
};

}  // namespace zd
