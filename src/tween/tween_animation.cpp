/*
 * Turns the fields set on the component into a tween on first use and then replays that same
 * tween. Create builds it, tween_ holds the handle, and DORestart and DOPlay reuse it while it is
 * active. The record takes its values when it is made, so later field changes do not reach a tween
 * that is still active.
 */
#include "tween/tween_animation.h"

#include "engine/transform.h"
#include "engine/type_registry.h"
#include "tween/ease_field.h"

namespace zd {

void TweenAnimation::Describe(TypeBuilder<TweenAnimation>& t) {
    t.Field("target", &TweenAnimation::target)
        .Field("animationType", &TweenAnimation::animationType)
        .Field("to", &TweenAnimation::to)
        .Field("duration", &TweenAnimation::duration)
        .Field("delay", &TweenAnimation::delay)
        .Field("ease", &TweenAnimation::ease)
        .Field("autoPlay", &TweenAnimation::autoPlay)
        .Field("vibrato", &TweenAnimation::vibrato)
        .Field("elasticity", &TweenAnimation::elasticity)
        .Field("randomness", &TweenAnimation::randomness)
        .Field("fadeOut", &TweenAnimation::fadeOut)
        .Method("DORestart", &TweenAnimation::DORestart)
        .Method("DOPlay", &TweenAnimation::DOPlay)
        .Method("DORewind", &TweenAnimation::DORewind);
}

Tween TweenAnimation::Create() {
    Transform* t = target.get() ? target.get() : transform();
    Tween made;
    switch (animationType) {
        case TweenAnimationType::Scale:
            made = Tweens::ScaleTo(t, to, duration).SetEase(ease);
            break;
        case TweenAnimationType::Position:
            made = Tweens::MoveTo(t, to, duration).SetEase(ease);
            break;
        case TweenAnimationType::Punch:
            made = Tweens::PunchScale(t, to, duration, vibrato, elasticity);
            break;
        case TweenAnimationType::Shake:
            made = Tweens::ShakeScale(t, duration, to.x, vibrato, randomness, fadeOut);
            break;
    }
    // Without auto-kill a finished or rewound tween stays in the runner, so IsActive stays true
    // and the next call reuses it.
    return made.SetDelay(delay).SetAutoKill(false);
}

void TweenAnimation::DORestart() {
    if (tween_.IsActive())
        tween_.Restart();
    else
        tween_ = Create();
}

void TweenAnimation::DOPlay() {
    if (tween_.IsActive())
        tween_.Play();
    else
        tween_ = Create();
}

void TweenAnimation::DORewind() {
    tween_.Rewind();
}

void TweenAnimation::OnEnable() {
    if (autoPlay) DORestart();
}

void TweenAnimation::OnDestroy() {
    // The target can belong to another object that lives on, so the tween has to be stopped here.
    // The target keeps its present value.
    tween_.Kill();
}

}  // namespace zd
