// Several launches of the game on a small scene with the reward services, the wall clock set by
// --clock for each: the daily bonus, the lock badge's countdown and the surprise box.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "grown_up_check.h"
#include "platform/image.h"
#include "run_game.h"
#include "stored_setting.h"
#include "touch_script.h"

using namespace zd::test;

namespace {

const std::string kRewardsScene = JoinPath(ZD_TEST_DATA, "e2e/fixtures/rewards.json");

// The stored text of one setting of a data folder, or "" when there is none.
std::string DataFolderSetting(const std::string& dir, const std::string& key) {
    return StoredSetting(dir + "/settings.db", key, "");
}

struct Launch {
    std::string clock;
    int frames;
    std::vector<std::string> extra = {};
};

class RewardsRun : public ::testing::Test {
  protected:
    void SetUp() override { dir = FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name()); }
    // Runs the game once on `scene` ("" for the game's own); returns its log.
    std::string Play(const Launch& l, const std::string& scene = kRewardsScene) {
        std::vector<std::string> args{"--headless",  "--frames", std::to_string(l.frames),
                                      "--clock",     l.clock,    "--data-dir",
                                      dir + "/data", "--log",    dir + "/log.txt"};
        if (!scene.empty()) args.insert(args.end(), {"--scene", scene});
        args.insert(args.end(), l.extra.begin(), l.extra.end());
        std::filesystem::remove(dir + "/log.txt");
        auto run = RunGameBinary(args, dir + "/err.txt");
        EXPECT_EQ(run.exitCode, 0) << run.stderrText;
        return ReadFile(dir + "/log.txt");
    }
    // A script of one tap at `frame`; returns its file.
    std::string Tap(int frame, int x, int y) {
        TouchScript tap;
        tap.TapAt(frame, x, y);
        const std::string file = dir + "/tap" + std::to_string(frame) + ".jsonl";
        tap.Save(file);
        return file;
    }
    // The picture at a design point of a screenshot is not the black background.
    bool Lit(const std::string& png, int x, int y) {
        zd::Image shot;
        std::string err;
        EXPECT_TRUE(zd::ReadPng(png, shot, &err)) << err;
        if (shot.width == 0) return false;
        const uint8_t* p = &shot.rgba[(static_cast<size_t>(y) * shot.width + x) * 4];
        return p[0] + p[1] + p[2] > 30;
    }
    // Mean brightness of a design rectangle of a screenshot.
    double Brightness(const std::string& png, int x0, int y0, int w, int h) {
        zd::Image shot;
        std::string err;
        EXPECT_TRUE(zd::ReadPng(png, shot, &err)) << err;
        if (shot.width == 0) return 0;
        double sum = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                const uint8_t* p = &shot.rgba[(static_cast<size_t>(y) * shot.width + x) * 4];
                sum += p[0] + p[1] + p[2];
            }
        return sum / (3.0 * w * h);
    }
    std::string Shot(int frame) {
        return std::to_string(frame) + ":" + dir + "/f" + std::to_string(frame) + ".png";
    }
    std::string ShotFile(int frame) { return dir + "/f" + std::to_string(frame) + ".png"; }
    std::string Data() const { return dir + "/data"; }
    std::string dir;
};

TEST_F(RewardsRun, TheDailyBonusOverThreeLaunches) {
    // First start: the reminder for position 0, twelve hours ahead, with the exact text.
    std::string log = Play({"2026-12-23T08:00:00", 10});
    EXPECT_NE(
        log.find(
            "info: Native call com.orelia.zirezaviv.LocalNotification.SetNotification(int 2221, long "
            "43200000, String \"Congratulations\", String \"You have just unlocked Nail 8. Play Orelia "
            "Zire Daziv daily to unlock more items\", String \"You have just unlocked Nail 8. Play Orelia "
            "Zire Daziv daily to unlock more items\", int 1, int 1, int 1, String \"\", String "
            "\"notify_icon_small\", int 16777215, int 0, String "
            "\"com.orelia.zirezaviv.ZireDazivActivity\")"),
        std::string::npos)
        << log;
    EXPECT_EQ(DataFolderSetting(Data(), "DailyBonusIndex"), "0");

    // Thirteen hours later: position 0 is granted, the congratulations popup comes 2 s later.
    Play({"2026-12-23T21:00:00", 140, {"--screenshot", Shot(110), "--screenshot", Shot(135)}});
    EXPECT_EQ(DataFolderSetting(Data(), "8_NailShape"), "False");
    EXPECT_EQ(DataFolderSetting(Data(), "DailyBonusIndex"), "1");
    EXPECT_FALSE(Lit(ShotFile(110), 640, 360));
    EXPECT_TRUE(Lit(ShotFile(135), 640, 360));

    // Twenty-five hours after that grant the next twelve-hour slot is due.
    Play({"2026-12-24T22:00:00", 10});
    EXPECT_EQ(DataFolderSetting(Data(), "13_Ring"), "False");
    EXPECT_EQ(DataFolderSetting(Data(), "DailyBonusIndex"), "2");
}

TEST_F(RewardsRun, TheCountdownSurvivesLeavingRelaunchingAndMidnight) {
    // The padlock of item "5" sits at design (240, 360). The video runs 5 s, then the item is
    // usable; the game quits at 15 s, about 230 s left, at 23:59:15.
    Play({"2026-12-23T23:59:00", 900, {"--input", Tap(30, 240, 360)}});
    ASSERT_EQ(DataFolderSetting(Data(), "5List"), "1");
    const float left = std::stof(DataFolderSetting(Data(), "RemaingTime5List"));
    EXPECT_NEAR(left, 229.5, 1.5);
    EXPECT_EQ(DataFolderSetting(Data(), "FoodLevel"), "23:59:15");

    // A minute later, after midnight: a minute less, still unlocked.
    Play({"2026-12-24T00:00:15", 60});
    EXPECT_EQ(DataFolderSetting(Data(), "5List"), "1");
    EXPECT_NEAR(std::stof(DataFolderSetting(Data(), "RemaingTime5List")), left - 61, 1.5);

    // Four minutes later the time is up: locked again in the first frame.
    Play({"2026-12-24T00:04:20", 10});
    EXPECT_EQ(DataFolderSetting(Data(), "5List"), "0");
}

// The reward's end is kept as a full UTC time: two months later the reward is over although the time
// of day matches; a clock set back an hour keeps the time left as saved; a store from before the end
// was kept reads as the time of day says; a bad end reads as absent with a warning.
TEST_F(RewardsRun, AFourMinuteRewardLastsFourMinutesWhateverTheCalendarOrTheClock) {
    const std::string db = Data() + "/settings.db";
    auto reward = [&] {
        std::filesystem::remove_all(Data());
        Play({"2026-12-23T10:00:00", 900, {"--input", Tap(30, 240, 360)}});
        ASSERT_EQ(DataFolderSetting(Data(), "5List"), "1");
        // Earned at about 10:00:05, saved at the quit at 10:00:15 with about 230 s to go.
        EXPECT_EQ(DataFolderSetting(Data(), "RewardEndUtc5List").rfind("2026-12-23T10:04:0", 0), 0u);
    };
    reward();
    const float left = std::stof(DataFolderSetting(Data(), "RemaingTime5List"));
    // An hour back: the end now lies more than four minutes ahead; the time left is kept as saved.
    std::string log = Play({"2026-12-23T09:00:15", 60});
    EXPECT_NE(log.find("warning: Reward end \"RewardEndUtc5List\" lies"), std::string::npos) << log;
    EXPECT_EQ(DataFolderSetting(Data(), "5List"), "1");
    EXPECT_NEAR(std::stof(DataFolderSetting(Data(), "RemaingTime5List")), left - 1, 1.5);

    // Two months later at the same time of day: over.
    reward();
    Play({"2027-02-23T10:00:20", 10});
    EXPECT_EQ(DataFolderSetting(Data(), "5List"), "0");
    EXPECT_EQ(DataFolderSetting(Data(), "RewardEndUtc5List"), "");

    // A store without the end key reads as today: a minute later, a minute less.
    reward();
    PutStoredSetting(db, "RewardEndUtc5List", "", "");
    Play({"2026-12-23T10:01:15", 10});
    EXPECT_EQ(DataFolderSetting(Data(), "5List"), "1");
    EXPECT_NEAR(std::stof(DataFolderSetting(Data(), "RemaingTime5List")), left - 60, 1.5);

    // Bad ends: not a time, another type, far ahead. Each is left out with a warning; the time of
    // day then decides (a minute less).
    for (const auto& [type, value] : {std::pair<std::string, std::string>{"string", "soon"},
                                      {"int", "12"},
                                      {"string", "2026-12-24T10:00:00"}}) {
        reward();
        PutStoredSetting(db, "RewardEndUtc5List", type, value);
        log = Play({"2026-12-23T10:01:15", 10});
        EXPECT_NE(log.find("warning: Reward end \"RewardEndUtc5List\""), std::string::npos) << value << log;
        EXPECT_EQ(DataFolderSetting(Data(), "5List"), "1") << value;
        const float now = std::stof(DataFolderSetting(Data(), "RemaingTime5List"));
        EXPECT_TRUE(std::fabs(now - (left - 60)) < 1.5 || std::fabs(now - left) < 1.5) << value << " " << now;
    }
}

TEST_F(RewardsRun, WithoutAdvertsThePadlockAnswersTryLaterAndStaysLocked) {
    std::string log =
        Play({"2026-12-23T10:00:00",
              120,
              {"--ads", "unavailable", "--input", Tap(30, 240, 360), "--screenshot", Shot(100)}});
    EXPECT_NE(log.find("info: AdManager: no rewarded advert can be shown now"), std::string::npos) << log;
    EXPECT_TRUE(Lit(ShotFile(100), 640, 360));  // the try-later card
    EXPECT_NE(DataFolderSetting(Data(), "5List"), "1");
}

// Messages a child reads without reading, on the game's own scene: the try-later popup shows a
// sleeping video; the daily-gift popup a moon-and-sun clock with the hours to wait; a running reward
// a ring around the padlock's place.
TEST_F(RewardsRun, TheMessagesAlsoShowAsPictures) {
    const std::string tree = dir + "/tree.json";
    TouchScript taps;
    taps.TapAt(30, 1205, 210);  // the main menu's daily-gift button
    taps.Save(dir + "/gift.jsonl");
    Play({"2026-12-23T08:00:00", 80, {"--input", dir + "/gift.jsonl", "--ui-tree", "75:" + tree}}, "");
    auto map = ReadTree(tree);
    ASSERT_TRUE(Widget(map, "/DailyBonusPopup(Clone)/Frame/Clock").is_object());
    EXPECT_EQ(Widget(map, "/Frame/Clock/Hours")["text"], "12");
    EXPECT_EQ(Widget(map, "/Frame/When")["text"], "Come back in 12 hours");

    // The grid's surprise box offers the hidden girl; with no video, the try-later popup.
    TouchScript box;
    box.TapAt(30, 640, 470);
    box.TapAt(300, 1160, 145);
    box.TapAt(360, 640, 485);
    box.Save(dir + "/box.jsonl");
    Play({"2026-12-23T10:00:00",
          430,
          {"--ads", "unavailable", "--input", dir + "/box.jsonl", "--ui-tree", "425:" + tree}},
         "");
    map = ReadTree(tree);
    EXPECT_EQ(map["stack"].back(), "TryLaterVideoPopup");
    EXPECT_TRUE(Widget(map, "/Frame/Sleeping").is_object());
    EXPECT_EQ(Widget(map, "/Frame/Message")["text"],
              "No video is ready right now.\nPlease try again a little later!");

    Play({"2026-12-23T10:00:00", 420, {"--input", Tap(30, 240, 360), "--ui-tree", "415:" + tree}});
    map = ReadTree(tree);
    EXPECT_TRUE(Widget(map, "/Grid/5/Ring").is_object()) << "the ring shows while the reward runs";
    EXPECT_TRUE(Widget(map, "/Grid/5/Image").is_null()) << "the padlock is away";
}

TEST_F(RewardsRun, TheSurpriseBoxComesAtThreeShrinksAtTwentyThreeAndIsGoneAtTwentyFour) {
    Play({"2026-12-23T10:00:00",
          1460,
          {"--screenshot", Shot(170), "--screenshot", Shot(190), "--screenshot", Shot(1370), "--screenshot",
           Shot(1410), "--screenshot", Shot(1450)}});
    // The box's centre is design (1040, 160); a point near its edge goes dark first as it shrinks.
    struct Look {
        int frame;
        bool centre, edge;
    };
    for (Look l : {Look{170, false, false}, Look{190, true, true}, Look{1370, true, true},
                   Look{1410, true, false}, Look{1450, false, false}}) {
        EXPECT_EQ(Lit(ShotFile(l.frame), 1040, 160), l.centre) << l.frame;
        EXPECT_EQ(Lit(ShotFile(l.frame), 1040 + 45, 185), l.edge) << l.frame;
    }
}

TEST_F(RewardsRun, TheGameGreetsAReturningPlayerWithTheGiftAndNoAdvertAtLaunch) {
    const std::string game;  // the game's own scene
    std::string log = Play({"2026-12-23T08:00:00", 30, {"--screenshot", Shot(20)}}, game);
    EXPECT_NE(log.find("SetNotification(int 2221, long 43200000, String \"Congratulations\""),
              std::string::npos);
    EXPECT_EQ(log.find("House advert: interstitial card shown"), std::string::npos);
    Play({"2026-12-23T21:00:00", 140, {"--screenshot", Shot(110), "--screenshot", Shot(135)}}, game);
    EXPECT_EQ(DataFolderSetting(Data(), "DailyBonusIndex"), "1");
    // The congratulations popup dims the screen around its card 2 s after the start.
    EXPECT_LT(Brightness(ShotFile(135), 0, 0, 100, 100), Brightness(ShotFile(110), 0, 0, 100, 100) * 0.8);
}

// On the game's character grid: the box, the offer, the video, and the girl joins the grid.
TEST_F(RewardsRun, TheSurpriseBoxGrantsTheHiddenGirlThroughTheVideo) {
    std::string script = dir + "/box.jsonl";
    // Play (menu), the box at the grid's top right, then the offer's watch button.
    TouchScript taps;
    taps.TapAt(30, 640, 470);
    taps.TapAt(300, 1160, 145);
    taps.TapAt(360, 640, 485);
    taps.Save(script);
    std::string log = Play({"2026-12-23T10:00:00", 700, {"--input", script}}, "");
    EXPECT_NE(log.find("House advert: rewarded card finished"), std::string::npos) << log;
    EXPECT_EQ(DataFolderSetting(Data(), "4_Emma"), "False");
    EXPECT_EQ(DataFolderSetting(Data(), "SBOX_ITEMS"), "1");
}

// The rating popup and the grown-up check of the game, tapped as a parent would: two stars, rate,
// hold the button three seconds, then the three numbers shown as words. Only they, in order, open
// the mail.
TEST_F(RewardsRun, TwoStarsOpenTheByteExactFeedbackMailOnlyPastTheGrownUpCheck) {
    const std::string kMail =
        "info: Would open "
        "mailto:feedback@zire-daziv.example?subject=Deficiencies%20in%20Zire%20Daziv&body=Hello%21%"
        "20Following%20is%20what%20I%20think%20can%20improve%20the%20game%20%0a";
    const std::string fixture = JoinPath(ZD_TEST_DATA, "e2e/fixtures/rating.json");
    auto script = [&](const std::vector<int>& digits, const nlohmann::json& tree) {
        TouchScript taps;
        taps.TapAt(60, 536, 350);              // two stars
        taps.TapAt(80, 720, 480);              // rate
        taps.TapAt(120, 640 - 270, 455, 200);  // hold the grown-up button
        int at = 340;
        for (int d : digits) {
            const auto w = Widget(tree, "/Answers/" + std::to_string(d));
            const auto& r = w["rect"];
            taps.TapAt(at, r[0].get<double>() + r[2].get<double>() / 2,
                       r[1].get<double>() + r[3].get<double>() / 2);
            at += 10;
        }
        std::string file = dir + "/rate.jsonl";
        taps.Save(file);
        return file;
    };
    // Held, then read the words and where the digits lie.
    const std::string treeFile = dir + "/tree.json";
    Play({"2026-12-23T10:00:00", 336, {"--input", script({}, {}), "--ui-tree", "335:" + treeFile}}, fixture);
    const auto tree = ReadTree(treeFile);
    const std::string words = Widget(tree, kCheckWords)["text"];
    const std::vector<int> numbers = AskedNumbers(tree);
    ASSERT_EQ(numbers.size(), 3u) << words;
    const std::vector<int> wrong{numbers[0], numbers[1] % 9 + 1, numbers[2]};
    for (const auto& [digits, mails] : {std::pair{numbers, true}, std::pair{wrong, false}}) {
        std::string log = Play({"2026-12-23T10:00:00", 400, {"--input", script(digits, tree)}}, fixture);
        const bool mail = log.find(kMail + "\n") != std::string::npos;
        EXPECT_EQ(mail, mails) << words;
        EXPECT_EQ(log.find("Would open") != std::string::npos, mail) << "only the mail link, only once";
    }
}

}  // namespace
