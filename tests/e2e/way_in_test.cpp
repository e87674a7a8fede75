// The first half of a round played headless as a child would: main menu, play, the character grid,
// girl 2, her tap screen, the four washing tools dragged and rubbed over the hand, next, and on to
// the whole hand. Every screen's picture and map are kept under the build folder for review.
#include <gtest/gtest.h>

#include "marked_run.h"
#include "stored_setting.h"
#include "wash_table.h"

using namespace zd::test;
using nlohmann::json;

namespace {

MarkedScript FirstHalf() {
    MarkedScript r;
    TouchScript& s = r.script;
    r.Mark("1-menu");
    s.Tap(640, 400);  // the big play button
    s.Wait(2);
    r.Mark("2-grid-sliding");
    s.Wait(80);
    r.Mark("3-grid");
    s.Tap(640, 380);  // girl 2, in the middle of the grid
    s.Wait(40);
    r.Mark("4-tap");
    s.Tap(640, 400);  // the girl herself
    s.Wait(40);
    r.Mark("5-wash");
    const char* tools[] = {"soap", "shower", "towel", "cream"};
    for (int k = 0; k < 4; ++k) {
        s.Tap(kTableX[k], kTableY);
        s.Wait(20);
        r.Mark("6-" + std::to_string(k) + "-" + tools[k] + "-taken");
        const int start = s.frame;
        s.Rub(kToolX, kToolY, kHandX, kHandY, 290);
        r.marks["7-" + std::to_string(k) + "-" + tools[k] + "-rubbing"] = start + 130;
        s.Wait(30);
        r.Mark("8-" + std::to_string(k) + "-" + tools[k] + "-done");
    }
    s.Wait(40);
    r.Mark("9-next");
    s.Tap(1200, 650);
    s.Wait(30);
    r.Mark("10-whole-hand");
    return r;
}

TEST(WayIn, TheFirstHalfOfARoundPlaysFromTheMenuToTheWholeHand) {
    const std::string data = FreshDir("way-in-data");
    const MarkedScript r = FirstHalf();
    const MarkedRun run = PlayMarked("way-in", data, r.script, r.marks, ShotsFolder("way-in"));
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const std::string& log = run.log;
    EXPECT_EQ(log.find("error:"), std::string::npos) << log;
    EXPECT_NE(log.find("info: Creating Menu MainMenu"), std::string::npos);
    auto tree = [&](const std::string& name) { return run.Map(name); };

    // The points touched are where the screens put their controls, with the calls the round needs.
    json play = Widget(tree("1-menu"), "/Front/Play");
    ASSERT_TRUE(play.is_object());
    EXPECT_TRUE(Contains(play, 640, 400));
    EXPECT_EQ(play["calls"][1]["method"], "PushPanel");
    EXPECT_EQ(play["calls"][1]["arg"], "SelectionScene");

    // A fresh store: girls 1 to 3 without their padlocks, Emma hidden, the grid sliding in from the left.
    const json sliding = tree("2-grid-sliding"), grid = tree("3-grid");
    EXPECT_EQ(ScreenStack(grid), (std::vector<std::string>{"MainMenu", "SelectionScene"}));
    for (const char* n : {"/Holder/1", "/Holder/2", "/Holder/3"})
        EXPECT_TRUE(Widget(grid, n).is_object()) << n;
    EXPECT_TRUE(Widget(grid, "/4").is_null());
    EXPECT_TRUE(Widget(grid, "/Holder/4").is_null());
    EXPECT_TRUE(Widget(grid, "/Lock").is_null());
    EXPECT_LT(Widget(sliding, "/Holder/2")["rect"][0].get<double>(), 0) << "girl 2 starts off the left edge";
    EXPECT_TRUE(Contains(Widget(grid, "/Holder/2"), 640, 380)) << "and ends in the middle";

    EXPECT_EQ(ScreenStack(tree("4-tap")),
              (std::vector<std::string>{"MainMenu", "SelectionScene", "HandTap"}));
    EXPECT_TRUE(Widget(tree("4-tap"), "/Girls/2").is_object());
    EXPECT_TRUE(Widget(tree("4-tap"), "/Girls/1").is_null());

    const json wash = tree("5-wash");
    EXPECT_EQ(ScreenStack(wash).back(), "HandWashPanel");
    for (int k = 0; k < 4; ++k) {
        json tool = Widget(wash, "/Table/" + std::to_string(k) + "/Tool");
        EXPECT_TRUE(Contains(tool, kTableX[k], kTableY)) << k;
        EXPECT_EQ(tool["enabled"], k == 0) << "only the soap can be taken first";
    }
    EXPECT_TRUE(Contains(Widget(wash, "/HandHolder/Hand"), kHandX, kHandY));

    // Each tool is on screen while it works, under the finger, and gone when its step is done.
    const char* tags[] = {"SoapOnScreen", "ShowerOnScreen", "TowelOnScreen", "CreamOnScreen"};
    const char* tools[] = {"soap", "shower", "towel", "cream"};
    for (int k = 0; k < 4; ++k) {
        const std::string tag = std::to_string(k) + "-" + tools[k];
        json taken = Widget(tree("6-" + tag + "-taken"), "/Tools/" + std::to_string(k) + "/Tool");
        ASSERT_TRUE(taken.is_object()) << tag;
        EXPECT_EQ(taken["tag"], tags[k]);
        EXPECT_TRUE(Contains(taken, kToolX, kToolY)) << tag;
        EXPECT_TRUE(Contains(Widget(tree("7-" + tag + "-rubbing"), "/Tools/" + std::to_string(k) + "/Tool"),
                             kHandX, kHandY + 10))
            << "the tool follows the finger onto the hand: " << tag;
        EXPECT_TRUE(Widget(tree("8-" + tag + "-done"), "/Tools/" + std::to_string(k) + "/Tool").is_null())
            << tag;
    }
    const json done = tree("8-3-cream-done");
    EXPECT_LT(Widget(done, "/Hand/Dirt")["alpha"].get<double>(), 0.01);
    EXPECT_LT(Widget(done, "/Hand/Drops")["alpha"].get<double>(), 0.01);
    EXPECT_NEAR(Widget(done, "/Hand/Cream")["alpha"].get<double>(), 0.5, 0.02)
        << "spread to 1, rubbed in by half";

    json next = Widget(tree("9-next"), "/Bar/Next");
    ASSERT_TRUE(next.is_object());
    EXPECT_TRUE(Contains(next, 1200, 650));
    EXPECT_EQ(ScreenStack(tree("10-whole-hand")),
              (std::vector<std::string>{"MainMenu", "SelectionScene", "HandTap", "HandWashPanel",
                                        "HandDecorationPanel"}));

    const std::string db = data + "/settings.db";
    EXPECT_EQ(StoredSetting(db, "1_Orelia"), "False");
    EXPECT_EQ(StoredSetting(db, "4_Emma"), "True");
    EXPECT_EQ(StoredSetting(db, "sound"), "(absent)") << "only the main menu's switch saves sound";
}

}  // namespace
