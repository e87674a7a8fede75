#pragma once
// The game clock. Game time advances by each frame's delta times the time scale; unscaled time
// follows the platform clock. A time scale of 0 holds timed motion, delayed calls and waits.

namespace zd {

struct TimeState {
    double time = 0;              // game time, seconds
    double unscaledTime = 0;      // seconds since start, unscaled
    float deltaTime = 0;          // this frame's game-time step
    float unscaledDeltaTime = 0;  // this frame's real step
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;  // 50 fixed steps per second of game time
    double fixedTime = 0;
    double fixedAccumulator = 0;
    int frameCount = 0;
};

class Time {
  public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float timeScale();
    /// Negative values are refused (logged) and leave the scale unchanged.
    static void SetTimeScale(float scale);
    static int frameCount();
    static float fixedDeltaTime();
};

}  // namespace zd
