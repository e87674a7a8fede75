#pragma once
// Offsets for punch and shake tweens: a path of keyframes from 0 back to 0, sampled at normalised time.
// The runner adds the sampled offset to the value it started from (a scale, a position).
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math.h"

namespace zd {

/// The offset `value` is reached at normalised time `time` (0 < time <= 1).
struct Keyframe {
    Vector3 value;
    float time = 0;
};

/// A path that starts at offset 0 at t = 0 and runs through its keyframes in time order; the last
/// keyframe is offset 0 at t = 1. Each segment eases with OutQuad, so every keyframe is a turning point
/// the path slows into.
class OffsetPath {
  public:
    OffsetPath() = default;
    /// Takes keyframes in increasing time order (out-of-order ones give a wrong path, never a bad read);
    /// an empty list is a path that stays at 0.
    explicit OffsetPath(std::vector<Keyframe> keys) : keys_(std::move(keys)) {}

    /// The offset at normalised time `t`, clamped to 0..1 (NaN counts as 0). Exactly 0 at both ends and
    /// exactly each keyframe's value at its time.
    Vector3 Sample(float t) const;

    const std::vector<Keyframe>& Keys() const { return keys_; }

  private:
    std::vector<Keyframe> keys_;
};

/// How many turning points a punch or shake of `duration` seconds has: two per oscillation,
/// `vibrato` oscillations per second, at least 1 and at most 4096 (beyond that nothing shows at any
/// frame rate). A non-positive or NaN duration or vibrato gives 1.
int OscillationPeaks(float duration, int vibrato);

/// A punch: the offset rises to `punch` early (a quarter swing), then swings back and forth with
/// amplitudes falling linearly towards 0 and ends at exactly 0. Backswings (the side opposite `punch`)
/// are scaled by `elasticity`, clamped to 0..1 (a caller passing 90 gets 1; NaN gets 0): 0 never
/// swings past the rest value, 1 swings as far back as forward.
OffsetPath PunchPath(Vector3 punch, float duration, int vibrato, float elasticity);

/// A shake in the x-y plane (z stays 0: nothing in the game has depth to shake). Each turning point is
/// a random direction scaled per axis by `strength`; each direction turns about to the other side and
/// then rotates by up to `randomness` degrees (clamped to 0..180; 0 shakes back and forth along one
/// line, 180 anywhere). With `fadeOut` the offsets shrink linearly towards 0; without it they keep
/// full strength and the last swing returns to 0. The same `seed` always gives the same path; the draws
/// do not go through the standard library's distributions, which differ between implementations.
OffsetPath ShakePath(Vector2 strength, float duration, int vibrato, float randomness, bool fadeOut,
                     uint32_t seed);

/// ShakePath with the same strength on x and y.
OffsetPath ShakePath(float strength, float duration, int vibrato, float randomness, bool fadeOut,
                     uint32_t seed);

}  // namespace zd
