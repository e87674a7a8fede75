#pragma once
// Tweens the object's local scale from `from` to `to` (see ui_tweener.h for the timing rules).
#include "ui/ui_tweener.h"

namespace zd {

class TweenScale : public UITweener {
    ZD_COMPONENT("TweenScale")
  public:
    Vector3 from = Vector3::one();
    Vector3 to = Vector3::one();

    static void Describe(TypeBuilder<TweenScale>& t) {
        DescribeTweener(t);
        t.Field("from", &TweenScale::from).Field("to", &TweenScale::to);
    }

    /// Tweens `go` from its scale to `scale` over `duration` seconds (adding the component when
    /// missing). Returns it; null for a null object.
    static TweenScale* Begin(GameObject* go, float duration, Vector3 scale) {
        return BeginTween<TweenScale>(go, duration, [&](TweenScale& t) {
            t.from = go->transform()->localScale;
            t.to = scale;
        });
    }

  protected:
    void OnSample(float t) override { transform()->localScale = TweenLerp(from, to, t); }
};

}  // namespace zd
