/*
 * Checks the platform that runs without a display: its window takes input from a script callback,
 * its clock moves in fixed steps, and its link opener writes to the log. The expected times and
 * sizes are exact because they follow from the arguments of CreateHeadlessPlatform and the number
 * of calls, not from the machine.
 */
#include "platform/headless/headless_platform.h"

#include <gtest/gtest.h>

#include "platform/log.h"

namespace zd {
namespace {

TEST(HeadlessPlatform, WindowHandsOutTheScriptFrameByFrameAtItsSize) {
    std::vector<std::string> asked;
    Platform p = CreateHeadlessPlatform(
        DateTime{2026, 12, 23, 10, 0, 0},
        [&](int frame, int w, int h) {
            asked.push_back(std::to_string(frame) + "@" + std::to_string(w) + "x" + std::to_string(h));
            InputFrame in;
            // The finger id carries the frame number, so each polled frame can be matched to its
            // script call. Three polls must give three calls, numbered from 0.
            in.touches.push_back(TouchPoint{frame, TouchPhase::Began, 0, 0});
            return in;
        },
        640, 360);
    ASSERT_TRUE(p.window && p.clock && p.audio && p.links);
    EXPECT_TRUE(p.repeatable);
    EXPECT_FALSE(p.showsFrames);
    for (int i = 0; i < 3; ++i) {
        InputFrame in;
        p.window->Poll(in);
        ASSERT_EQ(in.touches.size(), 1u);
        EXPECT_EQ(in.touches[0].fingerId, i);
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"0@640x360", "1@640x360", "2@640x360"}));
    EXPECT_EQ(p.window->PixelWidth(), 640);
    EXPECT_EQ(p.window->PixelHeight(), 360);
}

TEST(HeadlessPlatform, ClockStepsOneFrameAtSixtyPerSecondFromTheStartInstant) {
    Platform p = CreateHeadlessPlatform(DateTime{2026, 12, 23, 10, 0, 0}, nullptr);
    const int64_t start = p.clock->UtcSeconds();
    // Asking for the delta is what moves the clock: 120 steps of 1/60 make the two seconds checked
    // below. The null script is fine here because the window is never polled.
    for (int i = 0; i < 120; ++i) EXPECT_FLOAT_EQ(p.clock->NextFrameDelta(), 1.0f / 60);
    EXPECT_EQ(p.clock->UtcSeconds(), start + 2);
    EXPECT_EQ(FormatIsoDateTime(p.clock->LocalNow()), "2026-12-23T10:00:02");
}

TEST(HeadlessPlatform, LinksAreLoggedWordForWordAndNothingIsStarted) {
    Log::SetStderr(false);
    Log::Clear();
    // Shell metacharacters stay text: nothing here is run.
    const std::string link = "mailto:help@example.org?subject=Hi%20there&body=$(touch /tmp/x);`id`";
    CreateHeadlessLinkOpener()->Open(link);
    auto entries = Log::Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(Log::Format(entries[0]), "info: Would open " + link);
}

}  // namespace
}  // namespace zd
