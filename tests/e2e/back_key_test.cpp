// The back key, played headless on the game's own scene: over a full-screen card, a card inside the
// main menu or the grown-up check it closes the topmost one and nothing below it.
#include <gtest/gtest.h>

#include "marked_run.h"
#include "stored_setting.h"
#include "touch_script.h"

using namespace zd::test;
using nlohmann::json;

namespace {

class BackKey : public ::testing::Test {
  protected:
    // Runs the game on `script` with a screen map after each of `looks`; returns the log.
    std::string Run(const std::string& name, const TouchScript& script, int frames,
                    const std::vector<int>& looks) {
        dir = FreshDir("back-key-" + name);
        const GameRun run = RunWithLooks(dir, script, frames, looks);
        EXPECT_EQ(run.exitCode, 0) << run.stderrText;
        return ReadFile(dir + "/log.txt");
    }
    std::string Tree(int frame) const { return LookPath(dir, frame); }
    std::string dir;
};

// The grid's surprise box, its offer, the rewarded card; the back key while the card plays closes
// the card alone: the grid stays, the quit check does not open, and nothing is granted.
TEST_F(BackKey, UnderARewardedCardItClosesTheCardOnlyAndGrantsNothing) {
    TouchScript taps;
    taps.TapAt(30, 640, 470);    // play: the character grid
    taps.TapAt(300, 1160, 145);  // the surprise box
    taps.TapAt(360, 640, 485);   // watch the video
    taps.frame = 420;
    taps.Key("escape");
    std::string log = Run("card", taps, 760, {410, 430, 750});
    const json during = ReadTree(Tree(410)), after = ReadTree(Tree(430)), late = ReadTree(Tree(750));
    ASSERT_TRUE(Widget(during, "/HouseAds/Rewarded/Card").is_object()) << "the card is up";
    EXPECT_TRUE(Widget(after, "/HouseAds/Rewarded/Card").is_null()) << "the back key closed it";
    EXPECT_EQ(after["stack"], during["stack"]) << "nothing below the card moved";
    EXPECT_TRUE(Widget(after, "/GrownUpGate/Check/Frame/Hold").is_null());
    EXPECT_EQ(log.find("House advert: rewarded card finished"), std::string::npos) << log;
    EXPECT_EQ(StoredSetting(dir + "/data/settings.db", "4_Emma", ""), "True");
    EXPECT_EQ(late["stack"], during["stack"]);
}

// On the main menu: the settings card, then the more-games card, each closed by the back key without
// the quit check; with nothing over the menu the key asks the grown-up; over the check it closes it.
TEST_F(BackKey, OverTheMenusCardsItClosesTheCardAndOnlyThenAsksBeforeQuitting) {
    TouchScript taps;
    taps.TapAt(30, 70, 70);  // settings
    taps.frame = 60;
    taps.Key("escape");
    taps.TapAt(90, 1205, 75);  // more games
    taps.frame = 120;
    taps.Key("escape");
    taps.frame = 150;
    taps.Key("escape");  // nothing over the menu: the check
    taps.frame = 180;
    taps.Key("escape");  // over the check: closes it
    Run("cards", taps, 200, {50, 70, 110, 130, 160, 190});
    const char* const kHold = "/GrownUpGate/Check/Frame/Hold";
    struct Look {
        int frame;
        const char* card;  // the card expected in front, or null
        bool check;
    };
    for (Look l : {Look{50, "/SettingsCard/Card/Close", false}, Look{70, nullptr, false},
                   Look{110, "/MoreGamesCard/Card/Close", false}, Look{130, nullptr, false},
                   Look{160, nullptr, true}, Look{190, nullptr, false}}) {
        const json tree = ReadTree(Tree(l.frame));
        ASSERT_TRUE(tree.is_object()) << l.frame;
        EXPECT_EQ(tree["stack"], json::array({"MainMenu"})) << l.frame;
        if (l.card) {
            EXPECT_TRUE(Widget(tree, l.card).is_object()) << l.frame;
        }
        EXPECT_TRUE(Widget(tree, "/SettingsCard/Card/Close").is_null() || l.frame == 50) << l.frame;
        EXPECT_TRUE(Widget(tree, "/MoreGamesCard/Card/Close").is_null() || l.frame == 110) << l.frame;
        EXPECT_EQ(Widget(tree, kHold).is_object(), l.check) << l.frame;
    }
}

}  // namespace
