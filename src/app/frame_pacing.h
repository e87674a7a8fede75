#pragma once
// How the window loop spends the time between frames. While the picture changes, frames come at
// most 60 a second; once a frame shows nothing new and nothing is about to move, the loop sleeps
// in the window's event wait until input arrives or the next thing the game has scheduled is due,
// so a still screen costs next to nothing.
#include <chrono>

#include "platform/window.h"

namespace zd {

class Engine;

/// Seconds of real time until something in the game may change by itself: 0 while a tween plays
/// or a routine runs, the time to the next delayed call, infinity when nothing is scheduled (or
/// the game clock is stopped).
double SecondsUntilNextChange(const Engine& engine);

class FramePacer {
  public:
    /// `frameSeconds`: the shortest time between frames. `longestSleep`: a still screen still wakes
    /// this often, for game code that keeps time in its own Update.
    explicit FramePacer(double frameSeconds = 1.0 / 60, double longestSleep = 0.5);

    /// Waits before the next frame. `changed`: the last frame showed something new; `busy`: input
    /// is held (a finger down); `nextChange`: SecondsUntilNextChange.
    void Wait(Window& window, bool changed, bool busy, double nextChange);
    /// The real time since the previous frame, for the frame about to run: up to 0.1 s after a
    /// stall, or as long as the loop chose to sleep, so sleeping loses no game time.
    float Step();
    /// Whether the last Wait slept past one frame's time (tests and the log read it).
    bool slept() const { return slept_; }

  private:
    using Clock = std::chrono::steady_clock;
    double frameSeconds_, longestSleep_;
    Clock::time_point lastFrame_ = Clock::now();
    double plannedSleep_ = 0;
    bool slept_ = false;
};

}  // namespace zd
