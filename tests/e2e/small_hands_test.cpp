// A round played headless as a four-year-old would feel it: the guides show her what to do, every
// tap answers with a sound she can hear, the bar's sound button shows what is heard, and the ways
// back to the girls and to a plain background are on the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "marked_run.h"
#include "shot_pixels.h"
#include "wash_table.h"

using namespace zd::test;
using nlohmann::json;

namespace {

const std::string kSmallHandsShots = ShotsFolder("small-hands");

// The line after the first one that starts with `after`, or "".
std::string LineAfter(const std::string& log, const std::string& after) {
    const auto lines = TextLines(log);
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].rfind(after, 0) == 0) return lines[i + 1];
    return "";
}

// The line before the first one that starts with `before`, or "".
std::string LineBefore(const std::string& log, const std::string& before) {
    const auto lines = TextLines(log);
    for (size_t i = 1; i < lines.size(); ++i)
        if (lines[i].rfind(before, 0) == 0) return lines[i - 1];
    return "";
}

std::string LastSoundLine(const std::string& log) {
    const auto sounds = LinesStartingWith(log, "info: Sound ");
    return sounds.empty() ? "" : sounds.back();
}

TEST(SmallHands, TheBarsSoundButtonShowsTheMenuSwitchsChoiceAndItsFirstTapBringsSoundBack) {
    const std::string data = FreshDir("sound-truth-data");
    TouchScript off;
    off.Tap(70, 70);  // the settings button
    off.Wait(20);
    off.Tap(640, 370);  // the sound switch: off, saved
    off.Wait(10);
    const MarkedRun first = PlayMarked("sound-truth-1", data, off, {}, kSmallHandsShots);
    ASSERT_EQ(first.exitCode, 0) << first.log;

    TouchScript s;
    std::map<std::string, int> marks;
    s.Tap(640, 400);  // play: the girls
    s.Wait(90);
    s.Tap(640, 380);  // girl 2: her tap screen, a salon screen with the bar
    s.Wait(40);
    s.Tap(80, 80);  // the bar's menu fans out
    s.Wait(30);
    marks["sound-1-fanned-out-silent"] = s.frame;
    s.Tap(440, 80);  // the sound button
    s.Wait(20);
    marks["sound-2-on-again"] = s.frame;
    s.Tap(80, 80);  // folds: its click is heard
    s.Wait(20);
    const MarkedRun second = PlayMarked("sound-truth-2", data, s, marks, kSmallHandsShots);
    ASSERT_EQ(second.exitCode, 0) << second.log;
    EXPECT_EQ(second.log.find("error:"), std::string::npos) << second.log;
    EXPECT_NE(second.log.find("info: Sound button_click (silent)"), std::string::npos)
        << "the switch's choice holds on the salon screens";
    EXPECT_TRUE(PixelAt(second.Png("sound-1-fanned-out-silent"), 440, 115).Greyish())
        << "silent, so the button shows mute";
    EXPECT_FALSE(PixelAt(second.Png("sound-2-on-again"), 440, 115).Greyish())
        << "one tap: sound on, and the picture says so";
    EXPECT_EQ(LastSoundLine(second.log), "info: Sound button_click") << "and the next click is heard";
}

// Menu, girls, girl 2, her tap screen, the washing (with a look at the guides), the whole hand,
// the studio's diamonds, back to the hand, the backgrounds, and back to the girls.
MarkedScript ToTheHandAndBack() {
    MarkedScript r;
    TouchScript& s = r.script;
    s.Tap(640, 400);
    s.Wait(90);
    s.Tap(640, 380);
    s.Wait(40);
    r.Mark("1-tap-screen");
    s.Tap(640, 400);
    s.Wait(40);
    r.Mark("2-wash");
    for (int k = 0; k < 4; ++k) {
        s.Tap(kTableX[k], kTableY);
        s.Wait(20);
        r.marks["3-" + std::to_string(k) + "-taken"] = s.frame - 1;  // before her finger comes down
        s.Rub(kToolX, kToolY, kHandX, kHandY, 290);
        s.Wait(2);  // the next tool is tapped at once: one tap must take it
        r.Mark("4-" + std::to_string(k) + "-done");
    }
    s.Wait(40);
    s.Tap(1195, 635);  // next
    s.Wait(40);
    r.Mark("5-whole-hand");
    s.Tap(1200, 464);  // the backgrounds tab
    s.Wait(30);
    r.Mark("6-backgrounds");
    s.Tap(512, 207);  // the middle nail: the studio
    s.Wait(90);
    r.Mark("7-studio");
    s.Tap(195, 628);  // a polish colour from the list that is open, without the tab
    s.Wait(20);
    r.Mark("7-polish");
    s.Tap(1205, 360);  // the diamonds tab
    s.Wait(30);
    s.Tap(195, 628);  // the first diamond
    s.Wait(30);
    r.Mark("8-diamond");
    s.Tap(770, 90);  // apply to this nail: back on the hand
    s.Wait(60);
    s.Tap(85, 190);  // back to the girls: the hand is dressed, so the game asks first
    s.Wait(40);
    r.Mark("9-asked");
    s.Tap(520, 460);  // yes
    s.Wait(40);
    r.Mark("9-girls");
    return r;
}

TEST(SmallHands, GuidesShowTheWayEveryTapAnswersAndTheHandLeadsBackToTheGirls) {
    const MarkedScript r = ToTheHandAndBack();
    const MarkedRun run = PlayMarked("round", FreshDir("round-data"), r.script, r.marks, kSmallHandsShots);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("error:"), std::string::npos) << run.log;

    // The tap screen's pointing hand lies on the girl.
    const json tap = run.Map("1-tap-screen");
    const json hint = Widget(tap, "/Hint"), girl = Widget(tap, "/Girls/2");
    const auto [hx, hy] = RectCentre(hint).value();
    EXPECT_GT(hx, girl["rect"][0].get<double>() + 60);
    EXPECT_LT(hx, girl["rect"][0].get<double>() + girl["rect"][2].get<double>() - 60)
        << "on her, not beside her";
    EXPECT_GT(hy, girl["rect"][1].get<double>() + 60);

    // Washing: the frame marks the tool to take and leaves it once done; the drag is shown
    // from the taken tool until she presses it, and the tool she is shown takes one tap.
    const json wash = run.Map("2-wash");
    EXPECT_GT(Widget(wash, "/Table/0/Picked")["alpha"].get<double>(), 0.9);
    EXPECT_LT(Widget(wash, "/Table/1/Picked")["alpha"].get<double>(), 0.1);
    for (int k = 0; k < 4; ++k) {
        const std::string n = std::to_string(k);
        const json taken = run.Map("3-" + n + "-taken"), done = run.Map("4-" + n + "-done");
        EXPECT_TRUE(Widget(taken, "/Tools/" + n + "/Tool").is_object()) << "one tap takes tool " << k;
        EXPECT_TRUE(Widget(taken, "/DragGuide").is_object()) << "the drag is shown for tool " << k;
        EXPECT_TRUE(Widget(done, "/DragGuide").is_null()) << k;
        EXPECT_LT(Widget(done, "/Table/" + n + "/Picked")["alpha"].get<double>(), 0.1) << "done: " << k;
        if (k < 3) {
            EXPECT_GT(Widget(done, "/Table/" + std::to_string(k + 1) + "/Picked")["alpha"].get<double>(), 0.9)
                << "the frame moves on from " << k;
        }
    }

    // The whole hand offers the way back to the girls, and the backgrounds a plain one.
    json girls = Widget(run.Map("5-whole-hand"), "CompletePanelThings/Girls");
    ASSERT_TRUE(girls.is_object());
    EXPECT_TRUE(Contains(girls, 85, 190));
    EXPECT_EQ(girls["calls"][0]["method"], "NavigateToSelection");
    json plain = Widget(run.Map("6-backgrounds"), "/List3/Plain");
    ASSERT_TRUE(plain.is_object());
    EXPECT_EQ(plain["calls"][0]["method"], "RemoveBackground");

    // The studio's hint points at the polish tab until she has chosen a polish.
    EXPECT_TRUE(Widget(run.Map("7-studio"), "Content/TabCue").is_object());
    EXPECT_TRUE(Widget(run.Map("7-polish"), "Content/TabCue").is_null());
    // The decoration tools and the framed preview are there only with a decoration selected, and
    // a frame marks it on the nail.
    for (const char* tool :
         {"Content/Grow", "Content/Delete", "Content/PreviewFrame", "NailClip/SelectionMark"}) {
        EXPECT_TRUE(Widget(run.Map("7-studio"), tool).is_null()) << tool;
        EXPECT_TRUE(Widget(run.Map("8-diamond"), tool).is_object()) << tool;
    }
    EXPECT_TRUE(Overlap(Widget(run.Map("8-diamond"), "NailClip/SelectionMark"),
                        Widget(run.Map("8-diamond"), "GemContainer/Diamond(Clone)")));
    // A diamond from the list answers with a click, and the log says so right after it.
    EXPECT_EQ(LineAfter(run.log, "info: diomond"), "info: Sound button_click");
    EXPECT_EQ(run.Map("9-asked")["stack"].back(), "HandResetPopup");
    EXPECT_EQ(run.Map("9-girls")["stack"], json::array({"MainMenu", "SelectionScene"}));
}

TEST(SmallHands, APadlockAnswersATapWithTheClick) {
    TouchScript s;
    std::map<std::string, int> marks;
    s.Tap(1040, 350);  // quick play: the whole hand
    s.Wait(60);
    s.Tap(1200, 110);  // the shapes tab
    s.Wait(40);
    marks["padlock-1-shapes"] = s.frame;
    s.Tap(660, 628);  // shape 4, behind its padlock
    s.Wait(20);
    const MarkedRun run = PlayMarked("padlock", FreshDir("padlock-data"), s, marks, kSmallHandsShots);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(Widget(run.Map("padlock-1-shapes"), "ShapeView/Grid/4/Image").is_object())
        << "shape 4 is locked";
    EXPECT_EQ(LineBefore(run.log, "info: RewardedCall2222"), "info: Sound button_click") << run.log;
}

}  // namespace
