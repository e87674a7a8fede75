#include "tween/punch_shake.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "tween/easing.h"
#include "tween/tween_math.h"

namespace zd {
namespace {

constexpr int kMaxPeaks = 4096;

// The path of a damped oscillation: a quarter period up to the first peak, half a period between
// peaks, a quarter period from the last peak back to rest. Peak i of n is at (i + 0.5) / n.
OffsetPath PathThroughPeaks(const std::vector<Vector3>& peaks) {
    std::vector<Keyframe> keys;
    keys.reserve(peaks.size() + 1);
    const float n = static_cast<float>(peaks.size());
    for (std::size_t i = 0; i < peaks.size(); ++i)
        keys.push_back({peaks[i], (static_cast<float>(i) + 0.5f) / n});
    keys.push_back({Vector3{}, 1.0f});
    return OffsetPath(std::move(keys));
}

// Linear fall-off: peak 0 at full size, the last at 1/n of it.
float Falloff(std::size_t i, std::size_t n) {
    return static_cast<float>(n - i) / static_cast<float>(n);
}

// std::uniform_real_distribution differs between standard libraries; the engine's output sequence is
// fixed by the standard, so turning its bits into [0, 1) by hand keeps seeded paths the same everywhere.
double Unit(std::mt19937& rng) {
    return static_cast<double>(rng() >> 8) * (1.0 / 16777216.0);
}

}  // namespace

Vector3 OffsetPath::Sample(float t) const {
    if (!(t > 0) || t >= 1 || keys_.empty()) return Vector3{};
    auto it = std::lower_bound(keys_.begin(), keys_.end(), t,
                               [](const Keyframe& k, float time) { return k.time < time; });
    if (it == keys_.end()) return Vector3{};
    Vector3 from;
    float start = 0;
    if (it != keys_.begin()) {
        from = std::prev(it)->value;
        start = std::prev(it)->time;
    }
    const float span = it->time - start;
    const float local = span > 0 ? (t - start) / span : 1.0f;
    return TweenLerp(from, it->value, Evaluate(Ease::OutQuad, local));
}

int OscillationPeaks(float duration, int vibrato) {
    if (!(duration > 0) || vibrato <= 0) return 1;
    const double peaks = std::round(2.0 * vibrato * static_cast<double>(duration));
    return static_cast<int>(std::clamp(peaks, 1.0, static_cast<double>(kMaxPeaks)));
}

OffsetPath PunchPath(Vector3 punch, float duration, int vibrato, float elasticity) {
    const float backswing = elasticity > 0 ? std::min(elasticity, 1.0f) : 0.0f;
    const auto n = static_cast<std::size_t>(OscillationPeaks(duration, vibrato));
    std::vector<Vector3> peaks;
    peaks.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float side = i % 2 == 0 ? 1.0f : -backswing;
        peaks.push_back(punch * (Falloff(i, n) * side));
    }
    return PathThroughPeaks(peaks);
}

OffsetPath ShakePath(Vector2 strength, float duration, int vibrato, float randomness, bool fadeOut,
                     uint32_t seed) {
    const double spread = (randomness > 0 ? std::min(randomness, 180.0f) : 0.0f) * std::numbers::pi / 180.0;
    const auto n = static_cast<std::size_t>(OscillationPeaks(duration, vibrato));
    std::mt19937 rng(seed);
    double angle = 2 * std::numbers::pi * Unit(rng);
    std::vector<Vector3> peaks;
    peaks.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Turning about first keeps it a shake: with little randomness the offsets would otherwise
        // pile up on one side and the object would drift rather than tremble.
        if (i > 0) angle += std::numbers::pi + (2 * Unit(rng) - 1) * spread;
        const float size = fadeOut ? Falloff(i, n) : 1.0f;
        peaks.push_back({strength.x * static_cast<float>(std::cos(angle)) * size,
                         strength.y * static_cast<float>(std::sin(angle)) * size, 0.0f});
    }
    return PathThroughPeaks(peaks);
}

OffsetPath ShakePath(float strength, float duration, int vibrato, float randomness, bool fadeOut,
                     uint32_t seed) {
    return ShakePath(Vector2{strength, strength}, duration, vibrato, randomness, fadeOut, seed);
}

}  // namespace zd
