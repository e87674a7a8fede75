/*
 * Checks an item that stays locked until a reward opens it for 240 seconds, after which the lock
 * comes back. Most tests load a scene with one such item, call Checked_Fun and move frames and the
 * manual wall clock together with Run. What must outlive a visit lies in Settings, under keys
 * ending in the item's key plus one time stamp without it. QuitGame clears the scene but keeps
 * that store, so the next Launch picks the countdown up from there. The plain time functions are
 * tested on their own first, and one test runs a whole list with lock badges.
 */
#include "game/ads/reward_final_remover.h"

#include "engine/physics.h"
#include "engine/settings.h"
#include "game/ads/ads_fixture.h"
#include "game/ads/countdown_text.h"
#include "ui/ui_label.h"
#include "ui/ui_sprite.h"

using namespace zd;
using zd::test::AdsTest;

namespace {

// Item "3" in a grid in a list named "Scroll": its key is "3Scroll".
std::string ItemScene(const std::string& tag = "Untagged") {
    // The text starts with a comma because ServicesScene puts it straight after its last object,
    // inside the same JSON array.
    return AdsTest::ServicesScene(R"(,{"name":"Scroll","children":[{"name":"Grid","children":[
        {"name":"3","tag":")" + tag +
                                  R"(","components":[{"type":"BoxCollider","fields":{"size":[120,120,0]}},
          {"type":"RewardFinalRemover"}]}]}]})");
}

class RewardFinalRemoverTest : public AdsTest {
  protected:
    // Looks the item up anew on each call, since every Launch after a QuitGame makes another copy
    // and a kept pointer would dangle.
    RewardFinalRemover* Badge() {
        auto* o = GameObject::Find("Scroll/Grid/3");
        return o ? o->GetComponent<RewardFinalRemover>() : nullptr;
    }
    bool ItemTappable() { return GameObject::Find("Scroll/Grid/3")->GetComponent<BoxCollider>()->enabled(); }
    std::string Label() { return Badge()->Timer->text; }
    // Returns void because ASSERT_NE needs that. A failed assertion ends this helper only, not the
    // test that called it.
    void Launch(const std::string& tag = "Untagged") {
        Load(ItemScene(tag));
        Frames(1);
        ASSERT_NE(Badge(), nullptr);
    }
    // Leaves the screen (the item's copy goes away) and comes back with a new copy.
    void Relaunch() {
        QuitGame();
        Launch();
    }
};

TEST(CountdownText, MinutesAndSecondsAsTheBadgeShowsThem) {
    // Minutes are not wrapped into hours and both parts are padded to two digits: 239 is 3 * 60 +
    // 59, so "03:59", and 659 gives "10:59".
    const std::pair<float, const char*> cases[] = {{239, "03:59"}, {70, "01:10"},  {9, "00:09"}, {0, "00:00"},
                                                   {600, "10:00"}, {659, "10:59"}, {60, "01:00"}};
    for (auto [t, text] : cases) EXPECT_EQ(FormatCountdown(t), text) << t;
}

TEST(CountdownText, TimeOfDayStampsAndTheirAgeAcrossMidnight) {
    EXPECT_EQ(FormatTimeOfDay(7, 5, 9), "07:05:09");
    // 23 * 3600 + 59 * 60 + 30 = 86370.
    EXPECT_EQ(ParseTimeOfDay("23:59:30"), 86370);
    // In order: empty, a one-digit hour, an hour and a minute just past their ranges, letters, and
    // a trailing space. The format is strict, and a bad stamp gives no value rather than 0, which
    // would mean midnight.
    for (const char* bad : {"", "7:05:09", "24:00:00", "12:60:00", "ab:cd:ef", "12:00:00 "})
        EXPECT_EQ(ParseTimeOfDay(bad), std::nullopt) << bad;
    EXPECT_EQ(SecondsSinceTimeOfDay(36000, 36060), 60);
    EXPECT_EQ(SecondsSinceTimeOfDay(86370, 30), 60);  // 23:59:30 -> 00:00:30
    EXPECT_EQ(SecondsSinceTimeOfDay(36000, 36000), 0);
    // A stamp later than now is taken as yesterday's: 36000 - 36060 + 86400 = 86340. The function
    // can't tell this from a clock set back by a minute.
    EXPECT_EQ(SecondsSinceTimeOfDay(36060, 36000), 86340);
}

TEST_F(RewardFinalRemoverTest, ALockedItemShowsThePadlockAndCannotBeTapped) {
    Launch();
    // The key joins the item's name and that of its grandparent, skipping "Grid" in between.
    EXPECT_EQ(Badge()->Key(), "3Scroll");
    EXPECT_FALSE(ItemTappable());
    ASSERT_NE(Badge()->image(), nullptr);
    EXPECT_TRUE(Badge()->image()->activeSelf());
    EXPECT_FALSE(Badge()->Timer->gameObject()->activeSelf());
    // The padlock's tap area is the whole item.
    EXPECT_EQ(Badge()->image()->GetComponent<BoxCollider>()->size.x, 120);
}

TEST_F(RewardFinalRemoverTest, PadlockAndLabelSizesAndPlaces) {
    struct Case {
        const char* tag;
        float size, x, y, labelY;
    };
    for (Case c : {Case{"Untagged", 32, 25, -5, -25}, Case{"lip", 60, 18, -31, -41}}) {
        // Load adds to the scene that is there, so the item of the pass before must go first or
        // two would share the same path.
        QuitGame();
        Launch(c.tag);
        auto* sprite = Badge()->image()->GetComponent<UISprite>();
        EXPECT_EQ(sprite->width(), c.size) << c.tag;
        EXPECT_EQ(sprite->height(), c.size) << c.tag;
        EXPECT_EQ(sprite->spriteName, "Lock");
        EXPECT_EQ(Badge()->image()->transform()->localPosition, (Vector3{c.x, c.y, 1})) << c.tag;
        EXPECT_EQ(Badge()->Timer->transform()->localPosition, (Vector3{0, c.labelY, 1})) << c.tag;
    }
}

TEST_F(RewardFinalRemoverTest, ARewardUnlocksForFourMinutesThenThePadlockReturns) {
    Launch();
    Badge()->Checked_Fun();
    EXPECT_TRUE(ItemTappable());
    EXPECT_FALSE(Badge()->image()->activeSelf());
    // 1 under the item's key marks it as unlocked; it goes back to 0 when the time is over.
    EXPECT_EQ(Settings::GetInt("3Scroll"), 1);
    // The time left also shows as a ring around the padlock's place, emptying as it runs out.
    auto ringFill = [&] { return Badge()->ring()->GetComponent<UISprite>()->fillAmount(); };
    ASSERT_NE(Badge()->ring(), nullptr);
    EXPECT_TRUE(Badge()->ring()->activeSelf());
    EXPECT_NEAR(ringFill(), 1, 0.01);
    // 240 - 1 = 239 seconds are left. The next two runs bring the total to 120 seconds, half the
    // ring, and then to 239, the last second.
    Run(1);
    EXPECT_EQ(Label(), "03:59");
    Run(119);
    EXPECT_NEAR(ringFill(), 0.5, 0.01);
    Run(119);
    EXPECT_EQ(Label(), "00:01");
    // 63 frames, three more than the last second needs, so that rounding in the summed steps of
    // 1/60 cannot leave the item open.
    Run(1.05);
    EXPECT_FALSE(ItemTappable());
    EXPECT_TRUE(Badge()->image()->activeSelf());
    EXPECT_FALSE(Badge()->ring()->activeSelf()) << "the padlock is back, the ring gone";
    EXPECT_EQ(Settings::GetInt("3Scroll"), 0);
    // The field is full again, ready for the next reward.
    EXPECT_EQ(Badge()->LevelTime, 240);
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "update caller"));
}

TEST_F(RewardFinalRemoverTest, TheCountdownResumesAfterLeavingAcrossMidnightToo) {
    struct Case {
        const char* leaveAt;
        double awaySeconds;
        float expected;
    };
    // A day and a minute away: the reward's full end has passed, whatever the time of day says.
    for (Case c : {Case{"2026-12-23T10:00:00", 60, 140}, Case{"2026-12-23T23:59:30", 60, 140},
                   Case{"2026-12-23T10:00:00", 86400 + 60, 0}}) {
        // The old scene goes before the key is deleted, because leaving writes to the store; the
        // item then starts locked again.
        QuitGame();
        Settings::DeleteKey("3Scroll");
        SetClock("2026-12-23T09:56:40");
        Launch();
        Badge()->Checked_Fun();
        Run(40);  // 200 s left
        // The clock is set before the scene is cleared, so the stamp written on leaving carries
        // this time. With 200 seconds left and 60 away, 140 remain, also when 23:59:30 turns into
        // 00:00:30. After a day and a minute the time of day alone would give 140 as well.
        SetClock(c.leaveAt);
        QuitGame();  // leaving the screen writes the time left and the stamp
        EXPECT_EQ(Settings::GetFloat("RemaingTime3Scroll"), 200) << c.leaveAt;
        static_cast<ManualClock&>(*Engine::Get().clock).Advance(c.awaySeconds);
        Launch();
        if (c.expected == 0) {
            Frames(1);
            EXPECT_FALSE(ItemTappable()) << "over in the first frame";
            EXPECT_EQ(Settings::GetInt("3Scroll"), 0);
            continue;
        }
        EXPECT_TRUE(ItemTappable());
        EXPECT_NEAR(Badge()->LevelTime, c.expected, 0.5) << c.leaveAt;
    }
}

TEST_F(RewardFinalRemoverTest, BadSavedValuesWarnAndNeverLeaveTheItemStuck) {
    struct Case {
        const char* stamp;
        bool hasTime;
        float time;
        float expected;
    };
    // The clock stands at 10:00:00, so a readable stamp takes nothing off. A missing time counts
    // as none left, an unreadable stamp leaves the 150 seconds whole, a huge time is cut to the
    // full 240 and a negative one becomes 0.
    for (Case c : {Case{"10:00:00", false, 0, 0}, Case{"garbage", true, 150, 150},
                   Case{"10:00:00", true, 1e9f, 240}, Case{"10:00:00", true, -5, 0}}) {
        // Must come before the values below are stored, as clearing a running item's scene writes
        // its own time and stamp over them.
        QuitGame();
        Log::Clear();
        Settings::SetInt("3Scroll", 1);
        Settings::DeleteKey("RewardEndUtc3Scroll");  // a store from before the full end was kept
        Settings::SetString("FoodLevel", c.stamp);
        if (c.hasTime)
            Settings::SetFloat("RemaingTime3Scroll", c.time);
        else
            Settings::DeleteKey("RemaingTime3Scroll");
        Launch();
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, "RewardFinalRemover")) << c.stamp;
        if (c.expected > 0) {
            EXPECT_NEAR(Badge()->LevelTime, c.expected, 1) << c.stamp;
            EXPECT_TRUE(ItemTappable());
        } else {
            Frames(1);  // nothing left: locked again in the first frame
            EXPECT_FALSE(ItemTappable());
            EXPECT_EQ(Settings::GetInt("3Scroll"), 0);
        }
    }
}

TEST_F(RewardFinalRemoverTest, TheLockBadgePieceLocksOnlyTheLockedEntriesOfAList) {
    Load(ServicesScene(R"(,{"name":"Girls","children":[{"name":"Grid","components":[{"type":"UIGrid"},
        {"type":"ItemList","fields":{"item":"scene/pieces/list_item","catalog":"charactersList",
         "lockBadge":"scene/pieces/lock_badge"}}]}]})"));
    Frames(1);
    for (const char* name : {"0", "1", "2", "3"}) {
        GameObject* item = GameObject::Find(std::string("Girls/Grid/") + name);
        ASSERT_NE(item, nullptr) << name;
        auto* badge = item->GetComponentInChildren<RewardFinalRemover>(true);
        const bool locked = std::string(name) == "3";  // only the fourth girl starts locked
        EXPECT_EQ(badge != nullptr, locked) << name;
        EXPECT_EQ(item->GetComponent<BoxCollider>()->enabled(), !locked) << name;
        if (!badge) continue;
        // The name in front is that of the list entry, and "Girls" is the parent of the grid, so
        // two lists under parents of the same name would share countdowns.
        EXPECT_EQ(badge->Key(), "3Girls");
        EXPECT_EQ(badge->image()->transform()->parent(), item->transform());
    }
}

TEST_F(RewardFinalRemoverTest, ASecondRewardKeepsTheRunningCountdown) {
    Launch();
    Badge()->Checked_Fun();
    Run(10);
    // The second call must not refill the time: 240 - 11 = 229 seconds give "03:49", where a
    // restart would show "03:59".
    Badge()->Checked_Fun();
    Run(1);
    EXPECT_EQ(Label(), "03:49");
}

}  // namespace
