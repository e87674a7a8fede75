/*
 * Holds one generator shared by all draws, made on first use, when it also registers a hook that
 * reseeds it on engine reset.
 */
#include "engine/random.h"

#include <random>

#include "engine/engine.h"

namespace zd {
namespace {

constexpr uint32_t kStartSeed = 5489u;

std::mt19937& Generator() {
    static std::mt19937 rng(kStartSeed);
    static const bool hooked = (Engine::AddResetHook([] { rng.seed(kStartSeed); }), true);
    (void)hooked;
    return rng;
}

}  // namespace

void Random::InitState(uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits, as the difference of two ints can overflow an int.
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Draws below 2^32 mod span would make the low values likelier; they are drawn again.
    const uint32_t threshold = (0u - span) % span;
    std::mt19937& rng = Generator();
    uint32_t r = static_cast<uint32_t>(rng());
    while (r < threshold) r = static_cast<uint32_t>(rng());
    // For a range of 6, draws 0 to 3 were rejected, leaving a count divisible by 6.
    return static_cast<int>(static_cast<int64_t>(minInclusive) + r % span);
}

float Random::value() {
    // Keeps the top 24 bits, which a float holds exactly, so the largest result is
    // 16777215/16777216.
    return static_cast<float>(Generator()() >> 8) * (1.0f / 16777216.0f);
}

}  // namespace zd
