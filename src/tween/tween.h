#pragma once
// Tweens of a transform's local scale or local position on game time. A tween waits out its delay,
// takes its start value from the target at that moment, moves for `duration` seconds with its ease
// and lands exactly on its end value. The tween runner (an object named "[Tweens]", made on first
// use and kept across scene loads) advances every tween once per frame by the frame's game-time
// step, so a time scale of 0 holds them all. A tween whose target is destroyed is dropped silently.
//
//   Tweens::ScaleTo(transform(), Vector3::one(), 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
#include <cstdint>
#include <functional>

#include "engine/math.h"
#include "tween/easing.h"

namespace zd {

class Transform;

/// A handle to one tween: an id that is looked up on each call. Once the tween is gone (finished and
/// dropped, killed, its target destroyed) every call does nothing and the queries return false.
class Tween {
  public:
    Tween() = default;

    /// The curve of the motion; To and From tweens default to OutQuad, punch and shake to Linear
    /// (their paths ease every swing already).
    Tween& SetEase(Ease ease);
    /// Seconds to wait before the tween takes its start value and moves. Negative counts as 0.
    Tween& SetDelay(float seconds);
    /// Called once when the tween reaches its end (or is completed by Complete or Kill(true)); never
    /// when it is killed without completing or its target disappears.
    Tween& OnComplete(std::function<void()> callback);
    /// With auto-kill (the default) a tween is dropped when it ends or is rewound. Without it, it stays
    /// (paused at its end or its start) so that Play, Restart and Rewind can use it again.
    Tween& SetAutoKill(bool autoKill);

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;

    /// Resumes a paused or rewound tween; a completed one stays completed.
    void Play();
    void Pause();
    /// Back to the start (the target takes the start value again) and playing; with includeDelay the
    /// delay is waited out again.
    void Restart(bool includeDelay = true);
    /// Puts the target back to the value it had before this tween first changed it and stops (paused,
    /// or dropped with auto-kill). A tween still in its delay has changed nothing and leaves the target
    /// alone. Without includeDelay a later Play skips the delay.
    void Rewind(bool includeDelay = true);
    /// Jumps to the end value and finishes (the completion callback runs).
    void Complete();
    /// Drops the tween where it is; with `complete` it first jumps to its end as Complete does.
    void Kill(bool complete = false);

    uint64_t id() const { return id_; }

  private:
    friend class TweenRunner;
    explicit Tween(uint64_t id) : id_(id) {}
    uint64_t id_ = 0;
};

/// Starting and controlling tweens by target. A null target is logged and gives an empty handle.
class Tweens {
  public:
    /// Local scale from its value when the delay ends to `to`.
    static Tween ScaleTo(Transform* target, Vector3 to, float duration);
    /// Sets the local scale to `from` at once and tweens back to the scale it had before the call.
    static Tween ScaleFrom(Transform* target, Vector3 from, float duration);
    /// Local position from its value when the delay ends to `to`.
    static Tween MoveTo(Transform* target, Vector3 to, float duration);
    /// The scale swings out by `punch` and back, `vibrato` swings per second with falling size, and
    /// ends exactly at the scale it started from. `elasticity` (clamped to 0..1) sizes the backswings.
    static Tween PunchScale(Transform* target, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1);
    /// The scale trembles in x and y by up to `strength`, `vibrato` turns per second, each turn up to
    /// `randomness` degrees (0..180) off the way back; with `fadeOut` the trembling dies down. Ends
    /// exactly at the scale it started from. The directions come from the runner's seed.
    static Tween ShakeScale(Transform* target, float duration, float strength = 1, int vibrato = 10,
                            float randomness = 90, bool fadeOut = true);

    /// Rewinds every tween on the target (see Tween::Rewind), the latest first, so the target ends
    /// as it was before the earliest of them. Returns how many there were.
    static int Rewind(Transform* target, bool includeDelay = true);
    /// Kills every tween on the target (see Tween::Kill). Returns how many there were.
    static int Kill(Transform* target, bool complete = false);
    /// Tweens on the target, playing, paused or kept after completion.
    static int Count(const Transform* target);

    /// Seeds the shake directions: the same seed and the same calls give the same shakes. Tests and
    /// headless runs set it; the runner starts from a fixed seed.
    static void SetSeed(uint32_t seed);
};

}  // namespace zd
