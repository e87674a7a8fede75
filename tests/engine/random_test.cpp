/*
 * Checks that the shared generator repeats for a given seed, and that its ranges include the low
 * end, exclude the high end and come out even.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

#include "engine/engine.h"

namespace zd {
namespace {

std::vector<int> Draws(int n, int lo, int hi) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::Range(lo, hi));
    return out;
}

TEST(RandomTest, TheSameSeedRepeatsAndResetReturnsToTheStartingSeed) {
    Engine::Get().Reset();
    const auto fromStart = Draws(20, 0, 1000);
    Random::InitState(42);
    const auto seeded = Draws(20, 0, 1000);
    Random::InitState(42);
    EXPECT_EQ(Draws(20, 0, 1000), seeded);
    // Guards against an InitState that ignores its seed, which would pass the repeat check above.
    EXPECT_NE(seeded, fromStart);
    Engine::Get().Reset();
    EXPECT_EQ(Draws(20, 0, 1000), fromStart);
}

TEST(RandomTest, RangeCoversItsValuesEvenlyAndStaysInside) {
    Random::InitState(7);
    std::array<int, 3> counts{};
    for (int v : Draws(30000, 0, 3)) {
        // An assert, not an expect, because v is used as an array index below.
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        ++counts[static_cast<size_t>(v)];
    }
    // 30000 draws over 3 values average 10000 each with a standard deviation near 82, so 400 is a
    // wide margin.
    for (int c : counts) EXPECT_NEAR(c, 10000, 400);

    for (int v : Draws(1000, -5, -2)) {
        EXPECT_GE(v, -5);
        EXPECT_LT(v, -2);
    }
    for (int v : Draws(100, INT_MIN, INT_MAX)) EXPECT_LT(v, INT_MAX);  // the full span does not overflow
    // An empty or reversed range gives back its low argument.
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(9, 2), 9);
    for (int i = 0; i < 1000; ++i) {
        const float f = Random::value();
        EXPECT_GE(f, 0.0f);
        EXPECT_LT(f, 1.0f);
    }
}

}  // namespace
}  // namespace zd
