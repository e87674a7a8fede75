// The round in progress survives the game ending: played headless through the real screens, two
// nails painted and the hand dressed, the game quits, starts again, the main menu offers to go on, and the
// hand comes back pixel for pixel. And a game killed at random moments always leaves a whole save behind.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>
#include <set>
#include <thread>

#include "platform/image.h"
#include "run_game.h"
#include "saved_round.h"
#include "step_player.h"
#include "stored_setting.h"
#include "touch_script.h"

using namespace zd::test;
using nlohmann::json;

namespace {

const std::string kResumeShots = ShotsFolder("resume");

// Paints a stroke down the middle of the studio's nail.
void PaintStroke(TouchScript& s, const json& tree) {
    json nail = Widget(tree, "/NailClip/StudioNail");
    ASSERT_TRUE(nail.is_object()) << "the studio's paint area";
    const auto& r = nail["rect"];
    const double x = r[0].get<double>() + r[2].get<double>() / 2,
                 y0 = r[1].get<double>() + r[3].get<double>() * 0.25,
                 y1 = r[1].get<double>() + r[3].get<double>() * 0.75;
    s.Rub(x, y0, x, y1, 20);
    s.Wait(10);
}

bool SamePixels(const zd::Image& a, const zd::Image& b, int x0, int y0, int x1, int y1, std::string* where) {
    if (a.width != b.width || a.height != b.height) return false;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 4; ++c) {
                const size_t i = (static_cast<size_t>(y) * a.width + x) * 4 + c;
                if (a.rgba[i] != b.rgba[i]) {
                    *where = std::to_string(x) + "," + std::to_string(y);
                    return false;
                }
            }
    return true;
}

TEST(Resume, TwoPaintedNailsAndTheDressedHandComeBackAfterTheGameQuitsAndStartsAgain) {
    const std::string dir = FreshDir("resume"), data = dir + "/data";
    std::filesystem::create_directories(kResumeShots);
    StepPlayer p(dir, data);
    ASSERT_TRUE(p.TapCall("PlayButton", std::nullopt, 60)) << "the main menu's quick play";
    // Two nails painted in the studio, each put back on its own nail.
    const char* nails[] = {"0", "3"};
    const char* colours[] = {"2", "6"};
    for (int k = 0; k < 2; ++k) {
        ASSERT_TRUE(p.TapWidget("/Nails/Nail" + std::string(nails[k]) + "/Shape", 60)) << "nail " << nails[k];
        // The studio opens on the polish tab with its base colours; one opens its shades.
        const std::string base = std::to_string(std::stoi(colours[k]) / 4);
        ASSERT_TRUE(p.TapCall("BaseColorItemClicked", base, 30)) << "base colour " << base;
        ASSERT_TRUE(p.TapCall("ColorShadesItemClicked", std::string(colours[k]), 30)) << "a colour";
        PaintStroke(p.script, p.TreeNow());
        ASSERT_TRUE(p.TapCall("ApplyOnOne", std::nullopt, 90)) << "back onto nail " << nails[k];
    }
    // Then the hand: a background and a ring on a finger.
    ASSERT_TRUE(p.TapCall("TableItemListner", std::string("3"), 40)) << "the backgrounds";
    ASSERT_TRUE(p.TapCall("OnItemClicked", std::string("4"), 40)) << "background 4";
    ASSERT_TRUE(p.TapCall("TableItemListner", std::string("2"), 40)) << "the rings";
    ASSERT_TRUE(p.TapCall("OnItemClicked", std::string("3"), 40)) << "ring 3";
    // Finger 1's hit area has no picture of its own: it sits at (-123.7, 55.4) from the screen's centre.
    p.script.Tap(640 - 123.7, 360 - 55.4);
    p.script.Wait(90);
    const int before = p.script.frame;
    auto first =
        p.Run(before + 2,
              {"--screenshot", std::to_string(before) + ":" + JoinPath(kResumeShots, "1-before-quit.png")},
              /*fresh=*/true);
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    const std::string saved = StoredSetting(data + "/settings.db", "roundInProgress");
    ASSERT_NE(saved, "(absent)") << "quitting saves the round";

    // The second start: the main menu offers to go on, beside play.
    StepPlayer again(dir, data);
    again.script.Wait(30);
    const std::string menuTree = dir + "/menu.json";
    auto second = again.Run(
        again.script.frame + 1,
        {"--ui-tree", std::to_string(again.script.frame) + ":" + menuTree, "--screenshot",
         std::to_string(again.script.frame) + ":" + JoinPath(kResumeShots, "2-menu-offers-to-go-on.png")},
        /*fresh=*/false);
    ASSERT_EQ(second.exitCode, 0) << second.stderrText;
    auto goOn = FindCall(ReadTree(menuTree), "OnGoOnClicked");
    ASSERT_TRUE(goOn) << "the go-on button is on the main menu";
    EXPECT_TRUE(FindCall(ReadTree(menuTree), "PushPanel", std::string("SelectionScene")))
        << "and play beside it";
    again.script.Tap(goOn->first, goOn->second);
    again.script.Wait(90);
    const int after = again.script.frame;
    auto third = again.Run(
        after + 2, {"--screenshot", std::to_string(after) + ":" + JoinPath(kResumeShots, "3-gone-on.png")},
        /*fresh=*/false);
    ASSERT_EQ(third.exitCode, 0) << third.stderrText;
    const std::string log = ReadFile(dir + "/log.txt");
    EXPECT_NE(log.find("Resume: the round goes on"), std::string::npos) << log;
    EXPECT_EQ(log.find("error:"), std::string::npos) << log;

    zd::Image a, b;
    ASSERT_TRUE(zd::ReadPng(JoinPath(kResumeShots, "1-before-quit.png"), a));
    ASSERT_TRUE(zd::ReadPng(JoinPath(kResumeShots, "3-gone-on.png"), b));
    // The hand and its nails: the screen but for the tabs and the item list the child last had open (where
    // she was choosing, not what she made).
    std::string where;
    EXPECT_TRUE(SamePixels(a, b, 0, 0, a.width * 62 / 100, a.height * 74 / 100, &where))
        << "first difference at " << where;
}

// Kills the game at random moments while it plays rounds by itself and saves them; after every kill the
// save the settings store names is whole. A first run that ends normally leaves a save, so every kill
// has one to keep or replace.
TEST(Resume, AKillAtAnyMomentLeavesAWholeSave) {
    const std::string dir = FreshDir("resume-kill"), data = dir + "/data";
    auto first =
        RunGameBinary({"--headless", "--frames", "900", "--autoplay", "--data-dir", data}, dir + "/err.txt");
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    ASSERT_NE(StoredSetting(data + "/settings.db", "roundInProgress"), "(absent)");

    std::mt19937 pick(20261231);
    std::uniform_int_distribution<int> ms(100, 1400);
    std::set<std::string> seen;
    for (int run = 0; run < 50; ++run) {
        const pid_t pid = StartGameBinary({"--headless", "--frames", "1000000", "--autoplay", "--data-dir",
                                           data, "--seed", std::to_string(run)});
        std::this_thread::sleep_for(std::chrono::milliseconds(ms(pick)));
        kill(pid, SIGKILL);
        ASSERT_EQ(WaitForGame(pid), 128 + SIGKILL) << "run " << run << " ended before its kill";

        const std::string name = StoredSetting(data + "/settings.db", "roundInProgress");
        ASSERT_NE(name, "(absent)") << "run " << run << " lost the save";
        seen.insert(name);
        std::string why;
        EXPECT_TRUE(SavedRoundDecodes(data + "/rounds/" + name, &why)) << "run " << run << ": " << why;
    }
    std::cout << "[          ] " << seen.size() << " different saves were named over the 50 kills\n";
}

}  // namespace
