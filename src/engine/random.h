#pragma once
// The game's random numbers, from one seeded source so that a headless run with the same seed
// repeats exactly. Engine::Reset returns it to its fixed starting seed; the app seeds it at start.
// The draws are made by hand from the generator's bits (whose sequence the standard fixes), not by
// the standard library's distributions, which differ between implementations.
#include <cstdint>

namespace zd {

class Random {
  public:
    /// Restarts the sequence from `seed`.
    static void InitState(uint32_t seed);
    /// A whole number from minInclusive up to, not including, maxExclusive, each equally likely.
    /// An empty range (max <= min) returns minInclusive.
    static int Range(int minInclusive, int maxExclusive);
    /// A number in 0..1, 1 excluded.
    static float value();
};

}  // namespace zd
