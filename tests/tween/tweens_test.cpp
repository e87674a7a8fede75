/*
 * Runs tweens on real transforms through the engine's frame loop, with the fixture resetting the
 * engine before each test. A test starts tweens through the static Tweens calls, steps frames of
 * 1/60 s unless told otherwise, and then compares the target's scale, its tween count and the
 * completion callbacks. Frame counts are derived from delay plus duration, so 0.5 s is 30 frames.
 * Tweens are addressed either by target, as in Kill and Rewind, or through a returned Tween
 * handle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene.h"
#include "engine/time.h"
#include "tween/tween.h"
#include "tween_fixture.h"

namespace zd {
namespace {

using TweensTest = TweenFixture;

const Vector3 kTwo{2, 2, 2};

TEST_F(TweensTest, ScaleToLandsExactlyOnItsLastFrameAndCompletesOnce) {
    // 0.7 -> 0.1 is a pair where from + (to - from) * 1 misses `to` by a rounding step.
    box->localScale = {0.7f, 1.1f, -0.35f};
    const Vector3 to{0.1f, 0.2f, 0.05f};
    int completed = 0;
    Tweens::ScaleTo(box, to, 0.5f).SetEase(Ease::OutBack).OnComplete([&] { ++completed; });
    // 0.5 s is 30 frames, so frame 29 must still be short of the end and frame 30 must hit it
    // exactly.
    Frames(29);
    EXPECT_NE(box->localScale, to);
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_EQ(box->localScale, to);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::Count(box), 0);
    // Further frames must not write the scale or fire the callback again.
    Frames(5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(box->localScale, to);
}

TEST_F(TweensTest, FollowsTheEaseAndUsesTheRestOfTheDelayFrame) {
    for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InCubic, Ease::OutBack, Ease::InOutBounce}) {
        SCOPED_TRACE(std::string(EaseName(e)));
        box->localScale = {0, 0, 0};
        Tweens::ScaleTo(box, {2, 4, 1}, 1.0f).SetEase(e).SetDelay(0.25f);
        Frames(1, 0.5f);  // 0.25 s of delay, then 0.25 s of motion in the same frame
        EXPECT_FLOAT_EQ(box->localScale.x, 2 * Evaluate(e, 0.25f));
        // Another 0.25 s brings the 1 s motion to its halfway point, and y runs from 0 to 4.
        Frames(1, 0.25f);
        EXPECT_FLOAT_EQ(box->localScale.y, 4 * Evaluate(e, 0.5f));
        // The tween still has half its motion left and would keep writing to the box during the
        // next ease's round.
        Tweens::Kill(box);
    }
}

TEST_F(TweensTest, TimeScaleZeroHoldsMotionAndDelays) {
    Transform* other = GameObject::Create("other")->transform();
    Tweens::ScaleTo(box, {3, 3, 3}, 0.5f).SetDelay(0.2f);
    Tweens::PunchScale(other, {1, 1, 1}, 0.5f);
    Frames(6);  // 0.1 s: the scale tween still waits, the punch moves
    const Vector3 punched = other->localScale;
    ASSERT_NE(punched, Vector3::one());
    Time::SetTimeScale(0);
    // Two seconds of frames at scale 0 are far longer than either tween, so a clock running on
    // unscaled time would show up here.
    Frames(120);
    EXPECT_EQ(box->localScale, Vector3::one());
    EXPECT_EQ(other->localScale, punched);
    Time::SetTimeScale(1);
    Frames(35);
    EXPECT_NE(box->localScale, (Vector3{3, 3, 3}));
    Frames(1);  // 0.1 s of delay left, then 0.5 s of motion: 36 frames
    EXPECT_EQ(box->localScale, (Vector3{3, 3, 3}));
    EXPECT_EQ(other->localScale, Vector3::one());
}

TEST_F(TweensTest, RewindUndoesEveryTweenOnTheTargetLatestFirst) {
    box->localScale = kTwo;
    Tweens::PunchScale(box, {0.5f, 0.5f, 0.5f}, 1.0f);
    Frames(10);
    // Starts from wherever the punch has the scale now.
    Tweens::ScaleTo(box, {4, 4, 4}, 1.0f);
    Frames(10);
    ASSERT_NE(box->localScale, kTwo);
    // The later tween started from a mid-punch scale. Undoing it first puts that scale back, then
    // undoing the punch restores 2. The opposite order would leave the box at the mid-punch scale.
    EXPECT_EQ(Tweens::Rewind(box), 2);
    EXPECT_EQ(box->localScale, kTwo);
    EXPECT_EQ(Tweens::Count(box), 0);
    Frames(60);
    EXPECT_EQ(box->localScale, kTwo);
}

TEST_F(TweensTest, RewindDuringTheDelayLeavesTheTargetAloneAndStopsTheTween) {
    box->localScale = kTwo;
    Tweens::ScaleTo(box, {5, 5, 5}, 0.5f).SetDelay(1.0f);
    Frames(30);
    box->localScale = {0.5f, 0.5f, 0.5f};  // moved by something else meanwhile
    // The start value is taken when motion begins, not when the tween is created. During the delay
    // there is nothing to restore, yet the tween still counts as rewound and is removed.
    EXPECT_EQ(Tweens::Rewind(box), 1);
    EXPECT_EQ(box->localScale, (Vector3{0.5f, 0.5f, 0.5f}));
    Frames(90);
    EXPECT_EQ(box->localScale, (Vector3{0.5f, 0.5f, 0.5f}));
}

TEST_F(TweensTest, ScaleFromJumpsReturnsAndRewindsToTheRestScale) {
    box->localScale = kTwo;
    Tweens::ScaleFrom(box, {3, 3, 3}, 0.3f).SetEase(Ease::OutBack).SetDelay(0.1f);
    EXPECT_EQ(box->localScale, (Vector3{3, 3, 3}));
    Frames(6);  // still in the delay: held at `from`
    EXPECT_EQ(box->localScale, (Vector3{3, 3, 3}));
    // Twelve frames are 0.2 s: 0.1 s of delay and 0.1 s of motion. The rewind therefore happens
    // mid-flight and must return to the scale held before the jump, not to 3.
    Frames(6);
    Tweens::Rewind(box);
    EXPECT_EQ(box->localScale, kTwo);

    Tweens::ScaleFrom(box, {3, 3, 3}, 0.3f);
    Frames(18);
    EXPECT_EQ(box->localScale, kTwo);
    EXPECT_EQ(Tweens::Count(box), 0);
}

TEST_F(TweensTest, KillStopsWhereItIsOrCompletesOnRequest) {
    int completed = 0;
    Tweens::ScaleTo(box, {3, 3, 3}, 1.0f).OnComplete([&] { ++completed; });
    Frames(30);
    const Vector3 mid = box->localScale;
    // A plain kill freezes the scale where it is and skips the completion callback.
    EXPECT_EQ(Tweens::Kill(box), 1);
    Frames(60);
    EXPECT_EQ(box->localScale, mid);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Tweens::Count(box), 0);

    // Not started yet: completing still takes the start value and lands on the end.
    Tweens::ScaleTo(box, {5, 5, 5}, 1.0f).SetDelay(2.0f).OnComplete([&] { ++completed; });
    // The counter was 0 after the first kill, so the 1 checked below comes from this forced
    // completion alone.
    EXPECT_EQ(Tweens::Kill(box, true), 1);
    EXPECT_EQ(box->localScale, (Vector3{5, 5, 5}));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::Count(box), 0);
}

// Runs until the target has no tween left (at most `cap` frames); returns the scale of each frame.
std::vector<Vector3> RunOut(Transform* t, int cap = 600) {
    // The cap keeps a tween that fails to end from hanging the test; the caller then sees a wrong
    // path length instead.
    std::vector<Vector3> path;
    while (Tweens::Count(t) > 0 && static_cast<int>(path.size()) < cap) {
        RunFrames(1);
        path.push_back(t->localScale);
    }
    return path;
}

TEST_F(TweensTest, PunchSwingsBothWaysAndEndsExactlyAtRest) {
    Transform* elastic = GameObject::Create("elastic")->transform();
    Transform* stiff = GameObject::Create("stiff")->transform();
    Tweens::PunchScale(box, {0.2f, 0.2f, 0.2f}, 0.3f, 10, 90);  // the game passes 90: clamped to 1
    Tweens::PunchScale(elastic, {0.2f, 0.2f, 0.2f}, 0.3f, 10, 1);
    Tweens::PunchScale(stiff, {0.2f, 0.2f, 0.2f}, 0.3f, 10, 0);
    float lo = 1, hi = 1, stiffLo = 1;
    // 18 frames cover the full 0.3 s, so the last pass leaves all three punches finished.
    for (int frame = 0; frame < 18; ++frame) {
        Frames(1);
        EXPECT_EQ(box->localScale, elastic->localScale) << "frame " << frame;
        lo = std::min(lo, box->localScale.x);
        hi = std::max(hi, box->localScale.x);
        stiffLo = std::min(stiffLo, stiff->localScale.x);
    }
    EXPECT_GT(hi, 1.1f);
    // The swing may not exceed the rest scale plus the punch: 1 + 0.2, with a little room for
    // rounding.
    EXPECT_LE(hi, 1.2f + 1e-6f);
    EXPECT_LT(lo, 0.95f);
    EXPECT_GE(stiffLo, 1.0f);  // no elasticity: never swings back past the rest scale
    for (Transform* t : {box, elastic, stiff}) {
        EXPECT_EQ(t->localScale, Vector3::one());
        EXPECT_EQ(Tweens::Count(t), 0);
    }
}

TEST_F(TweensTest, ShakeStaysWithinStrengthEndsAtRestAndFollowsTheSeed) {
    auto shake = [&](uint32_t seed, bool fadeOut) {
        // Reseeding before each run makes the path depend on the seed alone, not on how many
        // random values earlier shakes used.
        Tweens::SetSeed(seed);
        box->localScale = Vector3::one();
        Tweens::ShakeScale(box, 0.2f, 0.3f, 10, 90, fadeOut);
        std::vector<Vector3> path = RunOut(box);
        float widest = 0;
        for (const Vector3& s : path) {
            // The strength of 0.3 limits the combined x and y offset, not each axis separately; z
            // must stay untouched.
            const float off = std::hypot(s.x - 1, s.y - 1);
            EXPECT_LE(off, 0.3f + 1e-5f);
            EXPECT_EQ(s.z, 1.0f);
            widest = std::max(widest, off);
        }
        // Without a lower bound, a shake that barely moved would pass the limit check above.
        EXPECT_GT(widest, 0.1f);
        // 0.2 s at 60 frames a second is 12 frames, well under the cap of RunOut.
        EXPECT_EQ(path.size(), 12u);
        EXPECT_EQ(box->localScale, Vector3::one());
        return path;
    };
    for (bool fadeOut : {true, false}) {
        SCOPED_TRACE(fadeOut ? "fading" : "steady");
        const auto first = shake(7, fadeOut);
        EXPECT_EQ(shake(7, fadeOut), first);
        EXPECT_NE(shake(8, fadeOut), first);
    }
}

TEST_F(TweensTest, DestroyedTargetIsDroppedWithoutCallbacksAndItsHandlesGoInert) {
    int completed = 0;
    Tween scale = Tweens::ScaleTo(box, kTwo, 0.5f).OnComplete([&] { ++completed; });
    // Turning auto-kill off keeps a tween after it completes, but must not keep it alive once its
    // target is gone.
    Tween kept = Tweens::PunchScale(box, {1, 1, 1}, 0.5f).SetAutoKill(false);
    Frames(5);
    kept.Pause();
    Scene::Current().Destroy(box->gameObject());
    Frames(60);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(scale.IsActive());
    EXPECT_FALSE(kept.IsActive());  // paused tweens go with their target too
    // Calls on inert handles must do nothing: no restart, no completion callback and no log line.
    kept.Restart();
    scale.Kill(true);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(Log::Entries().empty());
}

TEST_F(TweensTest, CompletionCallbacksMayChainAndDestroyOtherTargets) {
    GameObject* other = GameObject::Create("other");
    Tweens::ScaleTo(other->transform(), {9, 9, 9}, 1.0f);
    // The callback changes the set of tweens while the engine is still in its frame: it adds one
    // on the same target and destroys the target of another that is running.
    Tweens::ScaleTo(box, kTwo, 0.25f).OnComplete([&] {
        Tweens::ScaleTo(box, Vector3::one(), 0.25f);  // starts moving next frame
        Scene::Current().DestroyImmediate(other);
    });
    Frames(15);
    // Still exactly 2 on the completing frame, so the chained tween has not moved yet. Its own 15
    // frames then end at 1.
    EXPECT_EQ(box->localScale, kTwo);
    EXPECT_EQ(Tweens::Count(box), 1);
    Frames(15);
    EXPECT_EQ(box->localScale, Vector3::one());
    EXPECT_EQ(Tweens::Count(box), 0);
}

TEST_F(TweensTest, AKeptTweenRestartsFromItsFirstStartAndCanSkipItsDelay) {
    Tween t = Tweens::ScaleTo(box, {3, 3, 3}, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f).SetAutoKill(false);
    Frames(60);
    EXPECT_TRUE(t.IsComplete());
    // A completed tween with auto-kill off still counts on its target, which is what lets the
    // handle restart it.
    EXPECT_EQ(Tweens::Count(box), 1);
    EXPECT_EQ(box->localScale, (Vector3{3, 3, 3}));

    t.Restart();
    EXPECT_EQ(box->localScale, Vector3::one());
    Frames(29);  // the delay again
    EXPECT_EQ(box->localScale, Vector3::one());
    // 29 + 16 = 45 frames are 0.75 s. After the 0.5 s delay, 0.25 s of motion remain, half the way
    // from 1 to 3, so the scale is 2.
    Frames(16);
    EXPECT_FLOAT_EQ(box->localScale.x, 2.0f);
    t.Pause();
    Frames(30);
    EXPECT_FLOAT_EQ(box->localScale.x, 2.0f);

    // Passing false drops the delay from the next run. 15 frames of motion then reach 2, whereas
    // with the delay the box would still be at 1.
    t.Rewind(false);
    EXPECT_EQ(box->localScale, Vector3::one());
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Frames(15);
    EXPECT_FLOAT_EQ(box->localScale.x, 2.0f);
}

TEST_F(TweensTest, RunsOnAKeptRunnerAcrossSceneLoads) {
    // Both the box and the object that drives the tweens have to survive the unload; if either
    // went, the scale would stop short of 2.
    Scene::Current().DontDestroyOnLoad(box->gameObject());
    Tweens::ScaleTo(box, kTwo, 0.5f);
    ASSERT_NE(GameObject::Find("[Tweens]"), nullptr);
    Scene::Current().UnloadNonPersistent();
    Frames(30);
    EXPECT_EQ(box->localScale, kTwo);
}

TEST_F(TweensTest, BadInputIsLoggedAndLosesNothing) {
    Tween none = Tweens::ScaleTo(nullptr, kTwo, 1.0f);
    EXPECT_FALSE(none.IsActive());
    // Chained calls on the handle from a failed start must be harmless, since callers configure it
    // without checking.
    none.SetEase(Ease::OutBack).Kill(true);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Tweens.ScaleTo: no target transform"));
    EXPECT_EQ(Tweens::Rewind(nullptr), 0);

    // A negative duration is logged but treated as zero, so the end value is reached on the next
    // frame instead of being lost.
    Tweens::ScaleTo(box, kTwo, -1.0f);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Tweens.ScaleTo: duration must be a number of 0 or more"));
    Frames(1);
    EXPECT_EQ(box->localScale, kTwo);
}

}  // namespace
}  // namespace zd
