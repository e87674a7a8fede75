// The back key on the main menu, headless: it opens the grown-up check instead of quitting; the
// check is answered through its controls as the screen map shows them.
#include <gtest/gtest.h>

#include "grown_up_check.h"
#include "marked_run.h"
#include "stored_setting.h"
#include "touch_script.h"

using namespace zd::test;
using nlohmann::json;

namespace {

constexpr int kEscapeFrame = 10, kLookFrame = 20, kHoldFrame = 30, kHoldFrames = 200;
constexpr int kAnswerFrame = kHoldFrame + kHoldFrames + 20;

class GrownUpQuit : public ::testing::Test {
  protected:
    // Runs the game on `script` (the same seed and clock every time, so the check asks the same
    // number) with a screen map after each of `looks`; returns the exit code.
    int Run(const std::string& name, const TouchScript& script, int frames, const std::vector<int>& looks) {
        dir = FreshDir("grown-up-" + name);
        const GameRun run = RunWithLooks(dir, script, frames, looks);
        err = run.stderrText;
        return run.exitCode;
    }
    std::string Tree(int frame) const { return LookPath(dir, frame); }
    // Escape on the main menu, then the check's button held for over three seconds.
    static TouchScript EscapeAndHold(const json& hold) {
        TouchScript s;
        s.frame = kEscapeFrame;
        s.Key("escape");
        s.frame = kHoldFrame;
        const auto [cx, cy] = RectCentre(hold).value();
        s.Press(cx, cy, kHoldFrames);
        s.frame = kAnswerFrame;
        return s;
    }
    std::string dir, err;
};

TEST_F(GrownUpQuit, EscapeOnTheMainMenuAsksAndOnlyTheThreeNumbersInOrderQuit) {
    // Escape opens the check over the main menu, and the game keeps running.
    TouchScript esc;
    esc.frame = kEscapeFrame;
    esc.Key("escape");
    ASSERT_EQ(Run("open", esc, kLookFrame + 5, {kLookFrame}), 0) << err;
    const json open = ReadTree(Tree(kLookFrame));
    ASSERT_TRUE(open.is_object()) << "the game was still running after the escape";
    EXPECT_EQ(open["stack"], json::array({"MainMenu"}));
    const json hold = Widget(open, kCheckHold);
    ASSERT_TRUE(hold.is_object());
    EXPECT_TRUE(hold["taps"]);
    const std::vector<int> numbers = AskedNumbers(open);
    ASSERT_EQ(numbers.size(), 3u) << Widget(open, "/GrownUpGate/Check/Frame/Word")["text"];

    // Held long enough, the digits are shown, none of them near where the finger held.
    ASSERT_EQ(Run("hold", EscapeAndHold(hold), kAnswerFrame, {kAnswerFrame - 5}), 0) << err;
    const json digits = ReadTree(Tree(kAnswerFrame - 5));
    EXPECT_TRUE(Widget(digits, kCheckHold).is_null());
    for (int d = 1; d <= 9; ++d) {
        const json w = Widget(digits, "/Answers/" + std::to_string(d));
        ASSERT_TRUE(w.is_object()) << d;
        EXPECT_TRUE(w["taps"]) << d;
        EXPECT_FALSE(Overlap(w, hold, 60)) << "digit " << d << " lies by the hold button";
    }

    struct Case {
        const char* name;
        int wrongAt;  // -1: all three right
        bool quits;
    } cases[] = {{"first-wrong", 0, false}, {"last-wrong", 2, false}, {"right", -1, true}};
    for (const Case& c : cases) {
        TouchScript s = EscapeAndHold(hold);
        for (int i = 0; i < 3; ++i) {
            const int d = i == c.wrongAt ? numbers[i] % 9 + 1 : numbers[i];
            const auto [x, y] = RectCentre(Widget(digits, "/Answers/" + std::to_string(d))).value();
            s.Tap(x, y);
            s.Wait(6);
            if (i == c.wrongAt) break;
        }
        // A wrong answer shuts the check: the back key a second later opens nothing.
        s.Wait(60);
        s.Key("escape");
        const int after = s.frame + 10;
        // The right answer quits before the map is due; a wrong one runs on until the frames run out.
        EXPECT_EQ(Run(c.name, s, after + 5, {after}), 0) << c.name << err;
        const json tree = ReadTree(Tree(after));
        EXPECT_EQ(tree.is_object(), !c.quits) << c.name;
        if (!c.quits) {
            EXPECT_EQ(tree["stack"], json::array({"MainMenu"}));
            EXPECT_TRUE(Widget(tree, kCheckHold).is_null()) << "the check closed and stays shut";
            EXPECT_TRUE(Widget(tree, "/Front/Play").is_object()) << "the main menu is in front";
        }
        EXPECT_EQ(StoredSetting(dir + "/data/settings.db", "4_Emma"), "True")
            << c.name << ": settings committed";
    }
}

// Sliding off the held button starts the hold again; the digits come in a new order each time.
TEST_F(GrownUpQuit, SlidingOffRestartsTheHoldAndEachCheckShufflesTheDigits) {
    TouchScript esc;
    esc.frame = kEscapeFrame;
    esc.Key("escape");
    ASSERT_EQ(Run("look", esc, kLookFrame + 5, {kLookFrame}), 0) << err;
    const json hold = Widget(ReadTree(Tree(kLookFrame)), kCheckHold);
    ASSERT_TRUE(hold.is_object());
    const auto [cx, cy] = RectCentre(hold).value();

    // 150 frames on the button, slide off and stay off for 100 more: 4 s pressed, never 3 s on it.
    TouchScript slide = esc;
    slide.frame = kHoldFrame;
    slide.Slide(cx, cy, cx, cy - 200, 150, 100);
    const int look = slide.frame + 5;
    ASSERT_EQ(Run("slide", slide, look + 5, {look}), 0) << err;
    const json after = ReadTree(Tree(look));
    EXPECT_TRUE(Widget(after, kCheckHold).is_object()) << "the hold starts again";
    EXPECT_TRUE(Widget(after, "/Answers/1").is_null());

    // Two checks in one run: held, closed by the back key, asked again and held again.
    TouchScript twice = EscapeAndHold(hold);
    const int first = twice.frame;
    twice.Key("escape");
    twice.Wait(10);
    twice.Key("escape");
    twice.Wait(10);
    twice.Press(cx, cy, kHoldFrames);
    const int second = twice.frame + 5;
    ASSERT_EQ(Run("twice", twice, second + 5, {first - 5, second}), 0) << err;
    const json a = ReadTree(Tree(first - 5)), b = ReadTree(Tree(second));
    int moved = 0;
    for (int d = 1; d <= 9; ++d) {
        const json wa = Widget(a, "/Answers/" + std::to_string(d)),
                   wb = Widget(b, "/Answers/" + std::to_string(d));
        ASSERT_TRUE(wa.is_object() && wb.is_object()) << d;
        moved += wa["rect"] != wb["rect"];
    }
    EXPECT_GE(moved, 2) << "the second check lays the digits out anew";
}

}  // namespace
