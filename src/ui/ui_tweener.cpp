/*
 * Moves a factor between 0 and 1 on game time and passes its eased value to OnSample. Update uses
 * up the delay first, then steps the factor in the current direction and lets the style decide
 * what happens at an end. Only Once reaches Finish, which runs the handlers.
 */
#include "ui/ui_tweener.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/time.h"
#include "platform/log.h"

namespace zd {

UITweener* UITweener::current = nullptr;

namespace {
// Game-time steps summed frame by frame drift by a few ulps; this much (seconds) counts as the end.
constexpr double kEndSlack = 1e-5;
}  // namespace

void ReportNoTweenObject(const char* type) {
    Log::Error(std::string(type) + ".Begin: no object to tween");
}

void UITweener::Play(bool forward) {
    direction_ = forward ? 1 : -1;
    SetEnabled(true);
}

void UITweener::ResetToBeginning() {
    started_ = false;
    factor_ = direction_ < 0 ? 1 : 0;
    Sample(static_cast<float>(factor_));
}

void UITweener::Sample(float factor) {
    OnSample(Evaluate(ease, std::clamp(factor, 0.0f, 1.0f)));
}

void UITweener::AddOnFinished(std::function<void()> fn) {
    if (fn) listeners_.push_back(std::move(fn));
}

void UITweener::Update() {
    float dt = Time::deltaTime();
    if (!started_) {
        started_ = true;
        delayClock_ = TweenClock{0, delay};
    }
    if (!delayClock_.finished) {
        delayClock_.Advance(dt);
        if (!delayClock_.finished) return;
        dt = delayClock_.Leftover();
    }
    // A held frame changes nothing, but a tween without a duration goes on, as it needs no time to
    // end.
    if (!(dt > 0) && duration > 0) return;

    // A step of 2 passes either end from anywhere in 0..1: forward from 0 gives 2, in reverse from
    // 1 gives -1.
    const double step = duration > 0 ? dt / static_cast<double>(duration) : 2.0;
    // The slack is in seconds, so it is turned into factor units: a duration of 0.5 gives 2e-5.
    const double slack = duration > 0 ? kEndSlack / duration : 0;
    factor_ += direction_ * step;
    switch (style) {
        case Style::Once:
            if (direction_ > 0 ? factor_ >= 1 - slack : factor_ <= slack) {
                factor_ = direction_ > 0 ? 1 : 0;
                Sample(static_cast<float>(factor_));
                Finish();
                return;
            }
            break;
        case Style::Loop:
            // Rounding down also serves reverse play: -0.25 minus -1 gives 0.75.
            factor_ -= std::floor(factor_);
            break;
        case Style::PingPong:
            // Turn round at an end, reflecting the overshoot back inside.
            if (factor_ > 1) {
                factor_ = 2 - factor_;
                direction_ = -direction_;
            } else if (factor_ < 0) {
                factor_ = -factor_;
                direction_ = -direction_;
            }
            // One reflection is not enough for a very long frame: 2.5 reflects to -0.5, which is
            // held at 0.
            factor_ = std::clamp(factor_, 0.0, 1.0);
            break;
    }
    Sample(static_cast<float>(factor_));
}

void UITweener::Finish() {
    // Disabled before the handlers run, so that a handler can start this tween again without being
    // undone here.
    SetEnabled(false);
    UITweener* outer = current;
    current = this;
    // Handlers may restart this tween or change the lists: run from copies.
    const std::vector<MethodCall> calls = onFinished;
    const std::vector<std::function<void()>> listeners = listeners_;
    for (const MethodCall& c : calls) c.Invoke();
    for (const auto& fn : listeners) fn();
    current = outer;
}

}  // namespace zd
