// The window loop sleeps in the window's event wait only once nothing moves, for as long as
// nothing is due, and the time it slept counts as game time.
#include "app/frame_pacing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "engine/engine.h"

namespace zd {
namespace {

// Records how long the loop asked to wait for events.
class WaitProbe : public Window {
  public:
    void Poll(InputFrame&) override {}
    int PixelWidth() const override { return 1280; }
    int PixelHeight() const override { return 720; }
    void Present(const uint8_t*, int, int, int) override {}
    bool WaitForEvent(double seconds) override {
        waited = seconds;
        return false;
    }
    double waited = -1;  // not asked
};

constexpr double kNever = std::numeric_limits<double>::infinity();

TEST(FramePacingTest, SleepsInTheEventWaitOnlyWhenNothingMovesAndUntilTheNextChange) {
    struct Case {
        const char* what;
        bool changed, busy;
        double nextChange;
        double waitAtMost;  // negative: no event wait (the next frame comes at the next tick)
    } cases[] = {
        {"the frame changed", true, false, kNever, -1},
        {"a finger is down", false, true, kNever, -1},
        {"a tween plays", false, false, 0, -1},
        {"nothing is due", false, false, kNever, 0.5},
        {"a delayed call in 0.2 s", false, false, 0.2, 0.2},
        {"a delayed call in 2 s", false, false, 2, 0.5},
    };
    for (const Case& c : cases) {
        FramePacer pacer;
        WaitProbe window;
        // The wait leaves out the time since the frame began; a loaded machine may take any time
        // between the two calls, so the test bounds it by what it measured around them.
        const auto before = std::chrono::steady_clock::now();
        pacer.Step();
        pacer.Wait(window, c.changed, c.busy, c.nextChange);
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
        if (c.waitAtMost < 0) {
            EXPECT_EQ(window.waited, -1) << c.what;
            EXPECT_FALSE(pacer.slept()) << c.what;
        } else {
            EXPECT_TRUE(pacer.slept()) << c.what;
            if (elapsed >= c.waitAtMost) continue;  // the time was up before the event wait
            EXPECT_LE(window.waited, c.waitAtMost) << c.what;
            EXPECT_GE(window.waited, c.waitAtMost - elapsed) << c.what;
        }
    }
}

TEST(FramePacingTest, TimeSleptOnPurposeCountsButAStallIsCut) {
    // A planned sleep: the frame after it sees the whole time.
    FramePacer pacer;
    WaitProbe window;
    pacer.Step();
    pacer.Wait(window, false, false, kNever);  // the probe returns at once
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_GT(pacer.Step(), 0.2f);
    // A stall while frames were running: cut to 0.1 s as before.
    pacer.Wait(window, true, false, kNever);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_LE(pacer.Step(), 0.1f + 1e-6f);
}

TEST(FramePacingTest, NothingScheduledMeansNoDeadline) {
    Engine::Get().Reset();
    EXPECT_TRUE(std::isinf(SecondsUntilNextChange(Engine::Get())));
}

}  // namespace
}  // namespace zd
