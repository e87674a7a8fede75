/*
 * Sets the rhythm of the window loop. SecondsUntilNextChange tells how long the game can stay
 * still, Wait sleeps on that answer after a frame, and Step measures the real time gone by before
 * the next one. Wait and Step are meant to alternate: Step moves the mark that Wait measures from,
 * and Wait leaves the planned sleep that Step uses for its cap.
 */
#include "app/frame_pacing.h"

#include <algorithm>
#include <limits>
#include <thread>

#include "engine/engine.h"
#include "tween/tween_runner.h"

namespace zd {

double SecondsUntilNextChange(const Engine& engine) {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    if (const TweenRunner* tweens = TweenRunner::Existing(); tweens && tweens->AnyPlaying()) return 0;
    if (engine.scene.AnyRoutineRunning()) return 0;
    const double due = engine.scene.NextInvokeDue();
    const double scale = engine.time.timeScale;
    if (due == kNever || !(scale > 0)) return kNever;
    // The due time is on the game clock, so 2 s left at scale 0.5 means 4 real seconds. An overdue
    // call gives 0.
    return std::max(0.0, (due - engine.time.time) / scale);
}

// frameSeconds must not exceed longestSleep, because Wait hands them to std::clamp as its bounds.
FramePacer::FramePacer(double frameSeconds, double longestSleep)
    : frameSeconds_(frameSeconds), longestSleep_(longestSleep) {}

void FramePacer::Wait(Window& window, bool changed, bool busy, double nextChange) {
    const double since = std::chrono::duration<double>(Clock::now() - lastFrame_).count();
    if (changed || busy || nextChange <= frameSeconds_) {
        // Something moves: the next frame at the next tick, events or not (they wait in the queue).
        slept_ = false;
        plannedSleep_ = frameSeconds_;
        if (since < frameSeconds_)
            std::this_thread::sleep_for(std::chrono::duration<double>(frameSeconds_ - since));
        return;
    }
    // Nothing moves: sleep until input, or until the next scheduled change is due.
    plannedSleep_ = std::clamp(nextChange, frameSeconds_, longestSleep_);
    slept_ = true;
    if (since < plannedSleep_) window.WaitForEvent(plannedSleep_ - since);
}

float FramePacer::Step() {
    const Clock::time_point now = Clock::now();
    const double dt = std::chrono::duration<double>(now - lastFrame_).count();
    lastFrame_ = now;
    // After a planned 0.5 s sleep at 60 frames a second the cap is about 0.517 s; after an
    // ordinary frame it is 0.1 s.
    return static_cast<float>(std::clamp(dt, 0.0, std::max(0.1, plannedSleep_ + frameSeconds_)));
}

}  // namespace zd
