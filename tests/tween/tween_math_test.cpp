/*
 * Exercises the pure arithmetic under a tween, with no engine or scene. A clock turns frame deltas
 * into progress from 0 to 1, an ease bends that progress, and the interpolation maps the result
 * onto floats, vectors and colours. The clock tests feed hand-picked deltas through Advance and
 * read back progress, the finished flag and leftover time. Exact comparisons are used where a
 * value must land without rounding, near ones where deltas are summed.
 */
#include "tween/tween_math.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "tween/easing.h"

namespace zd {
namespace {

// 0.7 + (0.1 - 0.7) * 1 rounds to 0.100000024f: the plain formula misses these ends.
constexpr float kFrom = 0.7f, kTo = 0.1f;

TEST(TweenLerpTest, LandsExactlyOnTheEndValueAfterEveryEase) {
    // Guards the premise: if the plain formula hit kTo, the exact checks below would prove
    // nothing.
    ASSERT_NE(kFrom + (kTo - kFrom) * 1.0f, kTo);
    const Vector3 from{kFrom, 1.1f, -0.35f}, to{kTo, 0.2f, 0.05f};
    const Color cFrom{0.7f, 0.3f, 1.1f, 0.2f}, cTo{0.1f, 0.05f, 0.2f, -0.35f};
    for (Ease e : AllEases()) {
        // A finished clock stays finished, so each ease needs a fresh one.
        TweenClock clock{0.5f, 0.0f};
        float t = 0;
        while (!clock.finished) t = clock.Advance(1.0f / 60);
        SCOPED_TRACE(std::string(EaseName(e)));
        EXPECT_EQ(TweenLerp(kFrom, kTo, Evaluate(e, t)), kTo);
        EXPECT_EQ(TweenLerp(from, to, Evaluate(e, t)), to);
        EXPECT_EQ(TweenLerp(cFrom, cTo, Evaluate(e, t)), cTo);
    }
}

TEST(TweenLerpTest, StartsExactlyAndDoesNotClampOvershoot) {
    EXPECT_EQ(TweenLerp(kFrom, kTo, 0.0f), kFrom);
    // OutBack passes 1 on its way, and clamping here would flatten that overshoot.
    EXPECT_FLOAT_EQ(TweenLerp(0.0f, 1.0f, Evaluate(Ease::OutBack, 0.5f)), 1.087697f);
    EXPECT_EQ(TweenLerp(Vector3{0, 0, 0}, Vector3{2, 4, 8}, 1.5f), (Vector3{3, 6, 12}));
    EXPECT_EQ(TweenLerp(Color{0, 0, 0, 0}, Color{1, 1, 1, 1}, -0.5f), (Color{-0.5f, -0.5f, -0.5f, -0.5f}));
    // Equal ends stay put (a full-alpha colour must not drift to 254 on the way).
    EXPECT_EQ(TweenLerp(1.0f, 1.0f, 0.37f), 1.0f);
}

TEST(TweenClockTest, CarriesLeftoverTimeAcrossTheDelayAndPastTheEnd) {
    // The first 0.3 s step spends 0.1 s on the delay and 0.2 s on motion. The fourth reaches 1.1
    // s, which gives progress 1 and 0.1 s left over.
    TweenClock clock{1.0f, 0.1f};
    const float expected[] = {0.2f, 0.5f, 0.8f};
    for (float t : expected) {
        EXPECT_NEAR(clock.Advance(0.3f), t, 1e-6f);
        EXPECT_FALSE(clock.finished);
        EXPECT_TRUE(clock.Started());
    }
    EXPECT_EQ(clock.Advance(0.3f), 1.0f);
    EXPECT_TRUE(clock.finished);
    EXPECT_NEAR(clock.Leftover(), 0.1f, 1e-6f);
    // Finished is final: more time changes neither the result nor the leftover.
    EXPECT_EQ(clock.Advance(5.0f), 1.0f);
    EXPECT_NEAR(clock.Leftover(), 0.1f, 1e-6f);
}

TEST(TweenClockTest, WaitsOutTheDelayAtZero) {
    TweenClock clock{0.5f, 0.25f};
    EXPECT_EQ(clock.Advance(0.2f), 0.0f);
    EXPECT_FALSE(clock.Started());
    EXPECT_EQ(clock.Leftover(), 0.0f);
}

TEST(TweenClockTest, FinishesOnTheFrameTheSummedDeltasReachTheDuration) {
    struct Case {
        // Summed float deltas can land slightly off the duration, so the clock must finish neither
        // a frame early nor a frame late: 0.5 s at 1/60 is exactly 30 frames.
        float duration, dt;
        int frames;
    } cases[] = {{0.5f, 1.0f / 60, 30}, {0.3f, 0.1f, 3}, {1.0f, 1.0f / 30, 30}, {0.2f, 1.0f / 60, 12}};
    for (const Case& c : cases) {
        TweenClock clock{c.duration, 0.0f};
        for (int frame = 1; frame < c.frames; ++frame) {
            ASSERT_LT(clock.Advance(c.dt), 1.0f) << c.duration << " s, frame " << frame;
            ASSERT_FALSE(clock.finished);
        }
        EXPECT_EQ(clock.Advance(c.dt), 1.0f) << c.duration << " s";
        EXPECT_TRUE(clock.finished);
    }
}

TEST(TweenClockTest, ZeroNegativeOrNaNDeltaDoesNotMove) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    TweenClock waiting{1.0f, 0.5f};
    TweenClock moving{1.0f, 0.0f};
    moving.Advance(0.4f);
    for (float dt : {0.0f, -0.2f, nan}) {
        EXPECT_EQ(waiting.Advance(dt), 0.0f);
        EXPECT_FALSE(waiting.Started());
        EXPECT_NEAR(moving.Advance(dt), 0.4f, 1e-6f);
        EXPECT_FALSE(moving.finished);
    }
}

TEST(TweenClockTest, ZeroOrInvalidDurationFinishesOnceTheDelayIsOver) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN fails every ordered comparison, so it needs its own case beside zero and negative.
    for (float duration : {0.0f, -1.0f, nan}) {
        TweenClock immediate{duration, 0.0f};
        EXPECT_EQ(immediate.Advance(0.0f), 1.0f) << duration;
        EXPECT_TRUE(immediate.finished);

        TweenClock delayed{duration, 0.1f};
        EXPECT_EQ(delayed.Advance(0.05f), 0.0f) << duration;
        EXPECT_EQ(delayed.Advance(0.05f), 1.0f) << duration;
    }
    // A negative delay counts as none; it does not put the clock 3 s ahead.
    TweenClock negativeDelay{1.0f, -3.0f};
    EXPECT_NEAR(negativeDelay.Advance(0.25f), 0.25f, 1e-6f);
}

TEST(TweenClockTest, RewindGoesBackToTheStartOfTheDelay) {
    TweenClock clock{0.5f, 0.2f};
    clock.Advance(1.0f);
    ASSERT_TRUE(clock.finished);
    clock.Rewind();
    EXPECT_FALSE(clock.finished);
    EXPECT_EQ(clock.Progress(), 0.0f);
    // The delay is served again: 0.3 s less 0.2 s leaves 0.1 s of a 0.5 s motion, so progress is
    // 0.2.
    EXPECT_NEAR(clock.Advance(0.3f), 0.2f, 1e-6f);
}

}  // namespace
}  // namespace zd
