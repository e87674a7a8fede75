#pragma once
// Tweens the object's local position from `from` to `to` (see ui_tweener.h for the timing rules).
#include "ui/ui_tweener.h"

namespace zd {

class TweenPosition : public UITweener {
    ZD_COMPONENT("TweenPosition")
  public:
    Vector3 from;
    Vector3 to;

    static void Describe(TypeBuilder<TweenPosition>& t) {
        DescribeTweener(t);
        t.Field("from", &TweenPosition::from).Field("to", &TweenPosition::to);
    }

    /// Tweens `go` from where it is to local position `pos` over `duration` seconds (adding the
    /// component when missing). Returns it; null for a null object.
    static TweenPosition* Begin(GameObject* go, float duration, Vector3 pos) {
        return BeginTween<TweenPosition>(go, duration, [&](TweenPosition& t) {
            t.from = go->transform()->localPosition;
            t.to = pos;
        });
    }

  protected:
    void OnSample(float t) override { transform()->localPosition = TweenLerp(from, to, t); }
};

}  // namespace zd
