#pragma once
// Timing and interpolation helpers for the tween runners: a clock that turns game-time deltas into
// normalised time, and interpolation that lands exactly on the end value.
#include "engine/math.h"

namespace zd {

/// Interpolates from `a` to `b`. `t` is not clamped, so overshooting eases (Back, Elastic) pass
/// beyond the ends; t == 0 gives `a` and t == 1 gives `b` exactly (plain a + (b - a) * t can miss `b`
/// by a rounding step, which would leave a finished tween one bit off its target).
inline float TweenLerp(float a, float b, float t) {
    return t == 1 ? b : a + (b - a) * t;
}

/// TweenLerp per component.
inline Vector3 TweenLerp(Vector3 a, Vector3 b, float t) {
    return {TweenLerp(a.x, b.x, t), TweenLerp(a.y, b.y, t), TweenLerp(a.z, b.z, t)};
}

/// TweenLerp per channel, alpha included.
inline Color TweenLerp(Color a, Color b, float t) {
    return {TweenLerp(a.r, b.r, t), TweenLerp(a.g, b.g, t), TweenLerp(a.b, b.b, t), TweenLerp(a.a, b.a, t)};
}

/// The time line of one tween: `delay` seconds of waiting, then `duration` seconds of motion.
/// Advance() takes the frame's game-time delta (already multiplied by the time scale) and returns the
/// normalised time 0..1 to feed to Evaluate(). Time is accumulated, never reset per frame, so the part
/// of a frame that ends the delay moves the tween in that same frame. Negative, zero or NaN durations
/// and delays count as 0; a zero-duration tween finishes as soon as its delay is over.
struct TweenClock {
    float duration = 0;
    float delay = 0;
    /// Game time since the tween was started, delay included; stops growing once finished.
    double elapsed = 0;
    /// Set by the Advance() that reaches the end; later calls change nothing and return 1.
    bool finished = false;

    /// Moves the clock on by `dt` seconds and returns the normalised time. A negative or NaN `dt` counts
    /// as 0 (a paused game does not move its tweens). Returns 0 while the delay runs.
    float Advance(float dt) {
        if (finished) return 1;
        if (dt > 0) elapsed += dt;
        if (ReachedEnd()) {
            finished = true;
            return 1;
        }
        return Progress();
    }

    /// The normalised time at `elapsed`, without moving the clock.
    float Progress() const {
        if (finished || ReachedEnd()) return 1;
        double active = Active();
        if (active <= 0) return 0;
        return static_cast<float>(active / NonNegative(duration));
    }

    /// True once the delay is over (a runner leaves its target alone before that).
    bool Started() const { return finished || Active() + kTimeEpsilon >= 0; }

    /// Game time of the finishing frame that lies past the end (0 while running), for whatever runs next.
    float Leftover() const {
        if (!finished) return 0;
        double over = Active() - NonNegative(duration);
        return over > 0 ? static_cast<float>(over) : 0.0f;
    }

    /// Back to the start of the delay.
    void Rewind() {
        elapsed = 0;
        finished = false;
    }

  private:
    // Frame deltas summed in float drift by a few ulps (three deltas of 0.1f add up to just under 0.3f).
    // Ten microseconds absorbs that, so a tween of N frames ends on frame N, and is far below a frame.
    static constexpr double kTimeEpsilon = 1e-5;

    static double NonNegative(float v) { return v > 0 ? v : 0.0; }
    double Active() const { return elapsed - NonNegative(delay); }
    bool ReachedEnd() const { return Active() + kTimeEpsilon >= NonNegative(duration); }
};

}  // namespace zd
