// The back key on the main menu, headless: it opens the grown-up check instead of quitting; the
// check is answered through its controls as the screen map shows them.
#include <gtest/gtest.h>

#include "run_game.h"
#include "stored_setting.h"
#include "touch_script.h"

using namespace zd::test;
using nlohmann::json;

namespace {

constexpr int kEscapeFrame = 10, kLookFrame = 20, kHoldFrame = 30, kHoldFrames = 200;
constexpr int kAnswerFrame = kHoldFrame + kHoldFrames + 20;
const char* const kHold = "/GrownUpGate/Check/Frame/Hold";

json::array_t Centre(const json& w) {
    const auto& r = w["rect"];
    return {r[0].get<double>() + r[2].get<double>() / 2, r[1].get<double>() + r[3].get<double>() / 2};
}

std::string Setting(const std::string& db, const std::string& key) {
    return StoredSetting(db, key);
}

class GrownUpQuit : public ::testing::Test {
  protected:
    // Runs the game on `script` (the same seed and clock every time, so the check asks the same
    // number) with a screen map after each of `looks`; returns the exit code.
    int Run(const std::string& name, const TouchScript& script, int frames, const std::vector<int>& looks) {
        dir = FreshDir("grown-up-" + name);
        script.Save(dir + "/input.jsonl");
        std::vector<std::string> args = {"--headless",
                                         "--frames",
                                         std::to_string(frames),
                                         "--input",
                                         dir + "/input.jsonl",
                                         "--data-dir",
                                         dir + "/data",
                                         "--clock",
                                         "2026-12-23T10:00:00",
                                         "--seed",
                                         "7"};
        for (int f : looks) {
            args.push_back("--ui-tree");
            args.push_back(std::to_string(f) + ":" + Tree(f));
        }
        auto run = RunGameBinary(args, dir + "/err.txt");
        err = run.stderrText;
        return run.exitCode;
    }
    std::string Tree(int frame) const { return dir + "/tree-" + std::to_string(frame) + ".json"; }
    // Escape on the main menu, then the check's button held for over three seconds.
    static TouchScript EscapeAndHold(const json& hold) {
        TouchScript s;
        s.frame = kEscapeFrame;
        s.Key("escape");
        s.frame = kHoldFrame;
        const auto c = Centre(hold);
        s.Press(c[0], c[1], kHoldFrames);
        s.frame = kAnswerFrame;
        return s;
    }
    std::string dir, err;
};

TEST_F(GrownUpQuit, EscapeOnTheMainMenuAsksAndOnlyTheRightAnswerQuits) {
    // Escape opens the check over the main menu, and the game keeps running.
    TouchScript esc;
    esc.frame = kEscapeFrame;
    esc.Key("escape");
    ASSERT_EQ(Run("open", esc, kLookFrame + 5, {kLookFrame}), 0) << err;
    const json open = ReadTree(Tree(kLookFrame));
    ASSERT_TRUE(open.is_object()) << "the game was still running after the escape";
    EXPECT_EQ(open["stack"], json::array({"MainMenu"}));
    const json hold = Widget(open, kHold);
    ASSERT_TRUE(hold.is_object());
    EXPECT_TRUE(hold["taps"]);
    const json word = Widget(open, "/GrownUpGate/Check/Frame/Word")["text"];
    const char* const kWords[] = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    int right = 0;
    for (int n = 1; n <= 9; ++n)
        if (word == kWords[n - 1]) right = n;
    ASSERT_GE(right, 1) << word;

    // Held long enough, the digits are shown; read where they are.
    ASSERT_EQ(Run("hold", EscapeAndHold(hold), kAnswerFrame, {kAnswerFrame - 5}), 0) << err;
    const json digits = ReadTree(Tree(kAnswerFrame - 5));
    EXPECT_TRUE(Widget(digits, kHold).is_null());

    struct Case {
        const char* name;
        int digit;
        bool quits;
    } cases[] = {{"wrong", right % 9 + 1, false}, {"right", right, true}};
    for (const Case& c : cases) {
        TouchScript s = EscapeAndHold(hold);
        const json digit = Widget(digits, "/Answers/" + std::to_string(c.digit));
        ASSERT_TRUE(digit.is_object()) << c.digit;
        const auto at = Centre(digit);
        s.Tap(at[0], at[1]);
        const int after = s.frame + 10;
        // The right answer quits before the map is due; a wrong one runs on until the frames run out.
        EXPECT_EQ(Run(c.name, s, after + 5, {after}), 0) << c.name << err;
        const json tree = ReadTree(Tree(after));
        EXPECT_EQ(tree.is_object(), !c.quits) << c.name;
        if (!c.quits) {
            EXPECT_EQ(tree["stack"], json::array({"MainMenu"}));
            EXPECT_TRUE(Widget(tree, kHold).is_null()) << "the check closed quietly";
            EXPECT_TRUE(Widget(tree, "/Front/Play").is_object()) << "the main menu is in front";
        }
        EXPECT_EQ(Setting(dir + "/data/settings.db", "4_Emma"), "True") << c.name << ": settings committed";
    }
}

}  // namespace
