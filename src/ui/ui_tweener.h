#pragma once
// The base of the widget tweens (TweenPosition, TweenScale, TweenAlpha, TweenColor). A tween runs
// while it is enabled, on game time (a time scale of 0 holds it), and eases its value between
// `from` (factor 0) and `to` (factor 1) with `ease`:
//   * The first frame after it is enabled (or reset) starts `delay`; then the factor moves
//     1 / duration per second, forward or in reverse. The part of a frame that ends the delay
//     already moves the tween.
//   * Once: at the end (1 forward, 0 in reverse) the value lands exactly on that end, the tween
//     disables itself and `onFinished` runs (the scene's handlers, then code listeners).
//     Loop: the factor starts over. PingPong: it turns round at each end. Neither finishes.
//   * PlayForward / PlayReverse set the direction and enable it from where it is (a finished
//     forward tween played forward again finishes at once). ResetToBeginning puts the factor at the
//     start of the current direction, shows that value and starts the delay again.
// A duration of 0 or less jumps straight to the end.
#include <array>
#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/field_traits.h"
#include "engine/game_object.h"
#include "engine/type_registry.h"
#include "tween/ease_field.h"
#include "tween/easing.h"
#include "tween/tween_math.h"

namespace zd {

class UITweener : public Component {
  public:
    enum class Style { Once, Loop, PingPong };

    Ease ease = Ease::Linear;
    Style style = Style::Once;
    float duration = 1;
    float delay = 0;
    /// Handlers bound in the scene, run when a Once tween finishes.
    std::vector<MethodCall> onFinished;

    /// The tween whose finish handlers are running now (null otherwise).
    static UITweener* current;

    template <class T>
    static void DescribeTweener(TypeBuilder<T>& t) {
        t.Field("ease", &UITweener::ease)
            .Field("style", &UITweener::style)
            .Field("duration", &UITweener::duration)
            .Field("delay", &UITweener::delay)
            .Field("onFinished", &UITweener::onFinished)
            .Method("PlayForward", &UITweener::PlayForward)
            .Method("PlayReverse", &UITweener::PlayReverse)
            .Method("ResetToBeginning", &UITweener::ResetToBeginning)
            .Method("Toggle", &UITweener::Toggle);
    }

    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    /// Plays in the other direction.
    void Toggle() { Play(direction_ < 0); }
    void ResetToBeginning();
    /// Shows the value at factor `factor` (0..1) now, without moving the tween's clock.
    void Sample(float factor);

    /// Where the tween is, 0..1 (not eased).
    float tweenFactor() const { return static_cast<float>(factor_); }
    bool isForward() const { return direction_ > 0; }

    /// Adds code to run when the tween finishes, after the scene's handlers.
    void AddOnFinished(std::function<void()> fn);

  protected:
    /// Applies the value for eased progress `t` (exactly 0 and 1 at the ends).
    virtual void OnSample(float t) = 0;

    void Update() final;

    /// Gets (or adds) a tween of type T on `go` and starts it forward from the beginning over
    /// `duration`, as Once; the caller sets from/to first via `setup`. Null object: error, null.
    template <class T, class Setup>
    static T* BeginTween(GameObject* go, float duration, Setup setup);

  private:
    void Finish();

    double factor_ = 0;
    int direction_ = 1;
    bool started_ = false;
    TweenClock delayClock_;
    std::vector<std::function<void()>> listeners_;
};

template <>
struct EnumNames<UITweener::Style> {
    static constexpr std::array<const char*, 3> names{"Once", "Loop", "PingPong"};
};

void ReportNoTweenObject(const char* type);

template <class T, class Setup>
T* UITweener::BeginTween(GameObject* go, float duration, Setup setup) {
    if (!go) {
        ReportNoTweenObject(T::kTypeName);
        return nullptr;
    }
    T* t = go->GetComponent<T>();
    if (!t) t = go->AddComponent<T>();
    setup(*t);
    t->duration = duration;
    t->style = Style::Once;
    t->factor_ = 0;
    t->direction_ = 1;
    t->started_ = false;
    if (duration <= 0) {
        t->Sample(1);
        t->SetEnabled(false);
        return t;
    }
    t->SetEnabled(true);
    return t;
}

}  // namespace zd
