// The button bar on a salon screen, played headless: the fan goes out and in, the sound button
// turns grey, replay restarts the screen, home goes back to the menu; and the main menu's sound
// switch is still off after a relaunch.
#include <gtest/gtest.h>

#include "platform/image.h"
#include "run_game.h"
#include "touch_script.h"

using namespace zd::test;
using nlohmann::json;

namespace {

const std::string kShots = std::string(ZD_BINARY_DIR) + "/e2e-shots/button-bar";

struct Pixel {
    int r, g, b;
    bool Greyish() const { return std::abs(r - g) < 40 && std::abs(g - b) < 40 && std::abs(r - b) < 40; }
};

Pixel At(const std::string& png, int x, int y) {
    zd::Image img;
    if (!zd::ReadPng(png, img)) return {-1, -1, -1};
    const uint8_t* p = img.rgba.data() + (static_cast<size_t>(y) * img.width + x) * 4;
    return {p[0], p[1], p[2]};
}

struct BarRun {
    std::string dir;
    std::string log;
    int exitCode = -1;
};

BarRun Play(const std::string& name, const std::string& dataDir, TouchScript& s,
            const std::vector<std::pair<std::string, int>>& marks) {
    BarRun r;
    r.dir = FreshDir(name);
    s.Save(r.dir + "/script.jsonl");
    std::vector<std::string> args = {"--headless",       "--frames", std::to_string(s.frame + 5),
                                     "--data-dir",       dataDir,    "--log",
                                     r.dir + "/log.txt", "--input",  r.dir + "/script.jsonl"};
    for (const auto& [mark, frame] : marks) AddMark(args, frame, kShots + "/" + mark);
    r.exitCode = RunGameBinary(args, r.dir + "/err.txt").exitCode;
    r.log = ReadFile(r.dir + "/log.txt");
    return r;
}

json Tree(const std::string& mark) {
    return ReadTree(kShots + "/" + mark + ".json");
}

TEST(ButtonBar, FansOutAndInFlipsTheSoundPictureReplaysAndGoesHome) {
    std::filesystem::create_directories(kShots);
    TouchScript s;
    std::vector<std::pair<std::string, int>> marks;
    auto mark = [&](const std::string& m) { marks.emplace_back(m, s.frame); };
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
    s.Tap(70, 70);
    s.Wait(30);
    mark("4-folded");
    s.Tap(70, 70);
    s.Wait(30);
    s.Tap(310, 70);  // replay
    s.Wait(20);
    mark("5-replayed");
    s.Tap(70, 70);
    s.Wait(30);
    s.Tap(190, 70);  // home
    s.Wait(20);
    mark("6-home");
    const std::string data = FreshDir("bar-data");
    BarRun run = Play("bar", data, s, marks);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("error:"), std::string::npos) << run.log;

    const json tap = Tree("1-tap-screen"), out = Tree("2-fanned-out"), folded = Tree("4-folded");
    for (const auto& [button, x] : std::vector<std::pair<std::string, double>>{
             {"/Bar/Home", 190}, {"/Bar/Replay", 310}, {"/Bar/Sound", 430}}) {
        EXPECT_TRUE(Contains(Widget(tap, button), 70, 70))
            << button << " starts folded under the menu button";
        EXPECT_TRUE(Contains(Widget(out, button), x, 70)) << button << " fans out";
        EXPECT_TRUE(Contains(Widget(folded, button), 70, 70)) << button << " folds back";
    }
    EXPECT_NE(run.log.find("info: Menu Button Clicked"), std::string::npos);

    const Pixel before = At(kShots + "/2-fanned-out.png", 440, 115),
                after = At(kShots + "/3-sound-off.png", 440, 115);
    EXPECT_FALSE(before.Greyish()) << before.r << "," << before.g << "," << before.b;
    EXPECT_TRUE(after.Greyish()) << "the muted picture is grey: " << after.r << "," << after.g << ","
                                 << after.b;

    EXPECT_NE(run.log.find("info: Replay Button Clicked"), std::string::npos);
    EXPECT_EQ(Tree("5-replayed")["stack"], Tree("1-tap-screen")["stack"]);
    EXPECT_NE(run.log.find("info: Home Button Clicked"), std::string::npos);
    EXPECT_EQ(Tree("6-home")["stack"], json::array({"MainMenu"}));
}

TEST(ButtonBar, TheMenuSoundSwitchStaysOffAfterARelaunch) {
    std::filesystem::create_directories(kShots);
    const std::string data = FreshDir("switch-data");
    TouchScript first;
    first.Tap(70, 70);  // the settings button
    first.Wait(20);
    first.Tap(640, 370);  // the sound switch in the settings card
    first.Wait(10);
    std::vector<std::pair<std::string, int>> firstMarks = {{"7-switched-off", first.frame}};
    BarRun a = Play("switch-1", data, first, firstMarks);
    ASSERT_EQ(a.exitCode, 0) << a.log;

    TouchScript second;
    second.Tap(70, 70);
    second.Wait(20);
    std::vector<std::pair<std::string, int>> secondMarks = {{"8-relaunched", second.frame}};
    BarRun b = Play("switch-2", data, second, secondMarks);
    ASSERT_EQ(b.exitCode, 0) << b.log;
    EXPECT_EQ(b.log.find("error:"), std::string::npos) << b.log;
    const Pixel off = At(kShots + "/7-switched-off.png", 640, 420),
                again = At(kShots + "/8-relaunched.png", 640, 420);
    EXPECT_TRUE(off.Greyish()) << off.r << "," << off.g << "," << off.b;
    EXPECT_TRUE(again.Greyish()) << "still off after the relaunch: " << again.r << "," << again.g << ","
                                 << again.b;
}

}  // namespace
