/*
 * Checks the offset paths behind punch and shake animations. PunchPath and ShakePath turn a
 * strength, duration and vibrato into keyframes over a normalised time from 0 to 1, and
 * OffsetPath::Sample eases between them. A path starts from an implied zero, which isn't among its
 * keys, and ends with a zero key at time 1, so whatever it moves returns to rest. Tests look
 * either at the keys, for exact peaks, or at many samples, for limits that must hold between them
 * too.
 */
#include "tween/punch_shake.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zd {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr int kSteps = 2000;

// The button punch the game plays: (0.2, 0.2, 0.2) over 0.3 s, vibrato 10, elasticity passed as 90.
OffsetPath ButtonPunch(float elasticity = 90) {
    return PunchPath({0.2f, 0.2f, 0.2f}, 0.3f, 10, elasticity);
}

void ExpectSamePath(const OffsetPath& a, const OffsetPath& b) {
    // The sizes must match before the loop, which indexes both lists by the length of the first.
    // Values are compared exactly, as equal inputs must give identical paths.
    ASSERT_EQ(a.Keys().size(), b.Keys().size());
    for (std::size_t i = 0; i < a.Keys().size(); ++i) {
        EXPECT_EQ(a.Keys()[i].value, b.Keys()[i].value) << "key " << i;
        EXPECT_EQ(a.Keys()[i].time, b.Keys()[i].time) << "key " << i;
    }
}

// The count is 2 * duration * vibrato, rounded and held to 1..4096: 0.3 s at 10 gives 6, 0.04 s
// gives 0.8 and so 1, and 1e6 s at 1000 stops at 4096. Zero, negative and NaN input gives 1, so
// there is always a peak.
TEST(OscillationPeaksTest, TwoPerOscillationRoundedAndBounded) {
    struct Case {
        float duration;
        int vibrato;
        int peaks;
    } cases[] = {
        {0.3f, 10, 6},  {0.2f, 10, 4}, {1.0f, 1, 2}, {0.04f, 10, 1}, {0.01f, 10, 1},     {0.0f, 10, 1},
        {-1.0f, 10, 1}, {kNaN, 10, 1}, {1.0f, 0, 1}, {1.0f, -5, 1},  {1e6f, 1000, 4096},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OscillationPeaks(c.duration, c.vibrato), c.peaks)
            << c.duration << " s, vibrato " << c.vibrato;
}

TEST(OffsetPathTest, StartsAndEndsAtZeroAndHitsEachKeyframeExactly) {
    const OffsetPath paths[] = {ButtonPunch(), ShakePath(0.3f, 0.2f, 10, 90, true, 7),
                                ShakePath(0.3f, 0.2f, 10, 90, false, 7)};
    for (const OffsetPath& path : paths) {
        EXPECT_EQ(path.Sample(0), Vector3{});
        EXPECT_EQ(path.Sample(1), Vector3{});
        EXPECT_EQ(path.Sample(-2), Vector3{});
        EXPECT_EQ(path.Sample(3), Vector3{});
        EXPECT_EQ(path.Sample(kNaN), Vector3{});
        ASSERT_FALSE(path.Keys().empty());
        EXPECT_EQ(path.Keys().back().value, Vector3{});
        EXPECT_EQ(path.Keys().back().time, 1.0f);
        for (const Keyframe& k : path.Keys()) EXPECT_EQ(path.Sample(k.time), k.value) << "t = " << k.time;
    }
    EXPECT_EQ(OffsetPath().Sample(0.5f), Vector3{});
}

TEST(OffsetPathTest, SegmentsEaseOutBetweenKeyframes) {
    // The first segment runs from the implied zero at time 0 to x = 2 at 0.5. Time 0.25 is
    // halfway, giving 1.5; time 0.75 is halfway back to rest, giving 0.5.
    const OffsetPath path({{{2, 0, 0}, 0.5f}, {{0, 0, 0}, 1.0f}});
    EXPECT_FLOAT_EQ(path.Sample(0.25f).x, 2 * 0.75f);  // OutQuad(0.5) = 0.75
    EXPECT_FLOAT_EQ(path.Sample(0.75f).x, 2 * 0.25f);
}

TEST(OffsetPathTest, MovesWithoutJumps) {
    const OffsetPath paths[] = {ButtonPunch(), ShakePath(0.3f, 0.2f, 10, 180, true, 3)};
    for (const OffsetPath& path : paths) {
        Vector3 previous = path.Sample(0);
        // With the bounds given below, one of the 2000 steps moves at most 0.6 * 8 * 2 / 2000 =
        // 0.0048, so 0.02 leaves room while a jump would still fail.
        for (int i = 1; i <= kSteps; ++i) {
            Vector3 v = path.Sample(static_cast<float>(i) / kSteps);
            // OutQuad's steepest slope is 2; the biggest swing is 0.6 over 1/8 of the time.
            ASSERT_LT((v - previous).magnitude(), 0.02f) << "t = " << static_cast<float>(i) / kSteps;
            previous = v;
        }
    }
}

TEST(PunchTest, ReachesThePunchEarlyAndNeverGoesBeyondIt) {
    const OffsetPath path = ButtonPunch();
    const Keyframe& first = path.Keys().front();
    EXPECT_EQ(first.value, (Vector3{0.2f, 0.2f, 0.2f}));
    EXPECT_LT(first.time, 0.25f);
    for (int i = 0; i <= kSteps; ++i) {
        Vector3 v = path.Sample(static_cast<float>(i) / kSteps);
        ASSERT_LE(std::fabs(v.x), 0.2f);
        ASSERT_EQ(v.x, v.y);
        ASSERT_EQ(v.x, v.z);
    }
}

TEST(PunchTest, SwingsAlternateAndDecayLinearly) {
    const OffsetPath path = PunchPath({0, 1, 0}, 0.3f, 10, 1);
    const auto& keys = path.Keys();
    ASSERT_EQ(keys.size(), 7u);  // six peaks, then rest
    for (std::size_t i = 0; i < 6; ++i) {
        // Peak i has the size (6 - i) / 6 and sits in the middle of its sixth of the time: peak 1
        // is -5/6 at 1.5 / 6 = 0.25.
        const float expected = (i % 2 == 0 ? 1.0f : -1.0f) * static_cast<float>(6 - i) / 6.0f;
        EXPECT_FLOAT_EQ(keys[i].value.y, expected) << "peak " << i;
        EXPECT_FLOAT_EQ(keys[i].time, (static_cast<float>(i) + 0.5f) / 6.0f) << "peak " << i;
    }
}

TEST(PunchTest, ElasticityScalesOnlyTheBackswingAndIsClampedToUnit) {
    const OffsetPath half = PunchPath({1, 0, 0}, 0.3f, 10, 0.5f);
    EXPECT_FLOAT_EQ(half.Keys()[0].value.x, 1.0f);
    // Odd peaks are the backswing and take the factor, here -0.5 * 5/6; the even peak after it
    // keeps its full 4/6.
    EXPECT_FLOAT_EQ(half.Keys()[1].value.x, -0.5f * 5 / 6);
    EXPECT_FLOAT_EQ(half.Keys()[2].value.x, 4.0f / 6);

    ExpectSamePath(ButtonPunch(90), ButtonPunch(1));
    ExpectSamePath(ButtonPunch(-3), ButtonPunch(0));
    ExpectSamePath(ButtonPunch(kNaN), ButtonPunch(0));

    // Without elasticity the punch never swings past its rest value.
    const OffsetPath stiff = ButtonPunch(0);
    for (int i = 0; i <= kSteps; ++i) ASSERT_GE(stiff.Sample(static_cast<float>(i) / kSteps).x, 0.0f);
}

TEST(ShakeTest, OffsetsStayWithinStrengthPerAxisAndInThePlane) {
    for (bool fadeOut : {true, false}) {
        const OffsetPath path = ShakePath(Vector2{0.3f, 0.1f}, 1.0f, 10, 180, fadeOut, 42);
        for (int i = 0; i <= kSteps; ++i) {
            Vector3 v = path.Sample(static_cast<float>(i) / kSteps);
            // The strength applies to each axis separately, so x and y have their own limits; the
            // small slack covers float rounding.
            ASSERT_LE(std::fabs(v.x), 0.3f + 1e-6f);
            ASSERT_LE(std::fabs(v.y), 0.1f + 1e-6f);
            ASSERT_EQ(v.z, 0.0f);
        }
    }
}

TEST(ShakeTest, FadeOutShrinksEachOffsetLinearlyElseKeepsFullStrength) {
    const OffsetPath faded = ShakePath(0.3f, 0.2f, 10, 90, true, 11);
    const OffsetPath steady = ShakePath(0.3f, 0.2f, 10, 90, false, 11);
    ASSERT_EQ(faded.Keys().size(), 5u);  // four offsets, then rest
    ASSERT_EQ(steady.Keys().size(), 5u);
    for (std::size_t i = 0; i < 4; ++i) {
        // 0.2 s at vibrato 10 gives four offsets, whose lengths fade as 0.3, 0.225, 0.15 and
        // 0.075.
        EXPECT_NEAR(faded.Keys()[i].value.magnitude(), 0.3f * static_cast<float>(4 - i) / 4, 1e-6f) << i;
        EXPECT_NEAR(steady.Keys()[i].value.magnitude(), 0.3f, 1e-6f) << i;
    }
}

TEST(ShakeTest, SameSeedSamePathOtherSeedOtherPath) {
    ExpectSamePath(ShakePath(0.3f, 0.5f, 10, 90, true, 1234), ShakePath(0.3f, 0.5f, 10, 90, true, 1234));
    const OffsetPath a = ShakePath(0.3f, 0.5f, 10, 90, true, 1);
    const OffsetPath b = ShakePath(0.3f, 0.5f, 10, 90, true, 2);
    EXPECT_NE(a.Keys().front().value, b.Keys().front().value);
}

// Each offset lies within `randomness` degrees of the opposite of the one before, so even a little
// randomness trembles from side to side.
TEST(ShakeTest, EachOffsetTurnsAboutWithinTheRandomness) {
    for (float randomness : {0.0f, 30.0f, 90.0f}) {
        for (uint32_t seed : {1u, 2u, 3u}) {
            const OffsetPath path = ShakePath(1.0f, 2.0f, 10, randomness, false, seed);
            const auto& keys = path.Keys();
            // The last key is the rest at zero and has no direction, so the loop stops before it.
            for (std::size_t i = 1; i + 1 < keys.size(); ++i) {
                // Strength 1 without fading makes the offsets unit vectors, so their dot product
                // is the cosine itself.
                const Vector3 a = -keys[i - 1].value, b = keys[i].value;
                // Rounding can push the product just past 1, where acos returns NaN and the
                // comparison would fail.
                const float cosine = std::clamp(Vector3::Dot(a, b), -1.0f, 1.0f);
                // Near 1 acos magnifies rounding: a cosine short by 6e-8 already reads as about
                // 0.02 degrees, hence the slack of 0.05.
                EXPECT_LE(std::acos(cosine) * 180 / 3.14159265f, randomness + 0.05f)
                    << "randomness " << randomness << " seed " << seed << " offset " << i;
            }
        }
    }
}

TEST(ShakeTest, RandomnessIsClampedToHalfATurn) {
    // Half a turn to either side already allows every direction, so 500 acts as 180; negative and
    // NaN values act as 0.
    ExpectSamePath(ShakePath(0.3f, 0.5f, 10, 500, true, 9), ShakePath(0.3f, 0.5f, 10, 180, true, 9));
    ExpectSamePath(ShakePath(0.3f, 0.5f, 10, -5, true, 9), ShakePath(0.3f, 0.5f, 10, 0, true, 9));
    ExpectSamePath(ShakePath(0.3f, 0.5f, 10, kNaN, true, 9), ShakePath(0.3f, 0.5f, 10, 0, true, 9));
}

}  // namespace
}  // namespace zd
