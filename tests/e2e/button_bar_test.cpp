// The button bar on a salon screen, played headless: the fan goes out and in, the sound button
// turns grey, replay restarts the screen, home goes back to the menu; and the main menu's sound
// switch is still off after a relaunch.
#include <gtest/gtest.h>

#include "marked_run.h"
#include "shot_pixels.h"

using namespace zd::test;
using nlohmann::json;

namespace {

const std::string kButtonBarShots = ShotsFolder("button-bar");

TEST(ButtonBar, FansOutAndInFlipsTheSoundPictureReplaysAndGoesHome) {
    TouchScript s;
    std::map<std::string, int> marks;
    // Stores the script's current frame under a name, so it has to be called after the Wait that
    // lets a tap take effect; the map and picture are later looked up by that name.
    auto mark = [&](const std::string& m) { marks[m] = s.frame; };
    s.Tap(640, 400);
    s.Wait(90);
    s.Tap(640, 380);
    s.Wait(40);
    mark("1-tap-screen");
    s.Tap(70, 70);  // the menu button
    s.Wait(30);
    mark("2-fanned-out");
    s.Tap(430, 70);  // sound, at the end of the fan
    s.Wait(20);
    mark("3-sound-off");
    // The sound tap leaves the fan out, so this tap folds it; the next one opens it again, because
    // replay can only be reached at x 310 while the buttons are spread.
    s.Tap(70, 70);
    s.Wait(30);
    mark("4-folded");
    s.Tap(70, 70);
    s.Wait(30);
    s.Tap(310, 70);  // replay
    s.Wait(20);
    mark("5-replayed");
    // The replayed screen starts with its bar folded, so the fan must be opened again before home
    // can be tapped at x 190.
    s.Tap(70, 70);
    s.Wait(30);
    s.Tap(190, 70);  // home
    s.Wait(20);
    mark("6-home");
    const std::string data = FreshDir("bar-data");
    const MarkedRun run = PlayMarked("bar", data, s, marks, kButtonBarShots);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("error:"), std::string::npos) << run.log;

    const json tap = run.Map("1-tap-screen"), out = run.Map("2-fanned-out"), folded = run.Map("4-folded");
    // Each x is the button's place in the open fan, the same spot the script taps; folded, all
    // three must cover the menu button's own point, 70, 70.
    for (const auto& [button, x] : std::vector<std::pair<std::string, double>>{
             {"/Bar/Home", 190}, {"/Bar/Replay", 310}, {"/Bar/Sound", 430}}) {
        EXPECT_TRUE(Contains(Widget(tap, button), 70, 70))
            << button << " starts folded under the menu button";
        EXPECT_TRUE(Contains(Widget(out, button), x, 70)) << button << " fans out";
        EXPECT_TRUE(Contains(Widget(folded, button), 70, 70)) << button << " folds back";
    }
    EXPECT_NE(run.log.find("info: Menu Button Clicked"), std::string::npos);

    // The same pixel, just below the tapped point, is read before and after the tap, so the grey
    // must come from switching the sound off.
    const Rgba before = PixelAt(run.Png("2-fanned-out"), 440, 115),
               after = PixelAt(run.Png("3-sound-off"), 440, 115);
    EXPECT_FALSE(before.Greyish()) << before.r << "," << before.g << "," << before.b;
    EXPECT_TRUE(after.Greyish()) << "the muted picture is grey: " << after.r << "," << after.g << ","
                                 << after.b;

    // An equal stack alone would also pass if the replay tap had done nothing, so the log line
    // proves the button was heard.
    EXPECT_NE(run.log.find("info: Replay Button Clicked"), std::string::npos);
    EXPECT_EQ(run.Map("5-replayed")["stack"], run.Map("1-tap-screen")["stack"]);
    EXPECT_NE(run.log.find("info: Home Button Clicked"), std::string::npos);
    EXPECT_EQ(run.Map("6-home")["stack"], json::array({"MainMenu"}));
}

TEST(ButtonBar, TheMenuSoundSwitchStaysOffAfterARelaunch) {
    // Made once and handed to both runs: the stored switch is all that links them, and a fresh
    // folder for the second would lose it.
    const std::string data = FreshDir("switch-data");
    TouchScript first;
    first.Tap(70, 70);  // the settings button
    first.Wait(20);
    first.Tap(640, 370);  // the sound switch in the settings card
    first.Wait(10);
    const MarkedRun a =
        PlayMarked("switch-1", data, first, {{"7-switched-off", first.frame}}, kButtonBarShots);
    ASSERT_EQ(a.exitCode, 0) << a.log;

    // Only opens the settings card; tapping the switch here too would flip it back and hide
    // whether the choice was kept.
    TouchScript second;
    second.Tap(70, 70);
    second.Wait(20);
    const MarkedRun b =
        PlayMarked("switch-2", data, second, {{"8-relaunched", second.frame}}, kButtonBarShots);
    ASSERT_EQ(b.exitCode, 0) << b.log;
    EXPECT_EQ(b.log.find("error:"), std::string::npos) << b.log;
    const Rgba off = PixelAt(a.Png("7-switched-off"), 640, 420),
               again = PixelAt(b.Png("8-relaunched"), 640, 420);
    EXPECT_TRUE(off.Greyish()) << off.r << "," << off.g << "," << off.b;
    EXPECT_TRUE(again.Greyish()) << "still off after the relaunch: " << again.r << "," << again.g << ","
                                 << again.b;
}

}  // namespace
