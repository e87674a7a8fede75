/*
 * Drives the daily bonus through repeated starts of the game under a hand-set clock, then checks
 * what was granted, what was stored and which reminder reached the Java bridge. Launch ends the
 * running game, empties the recorded calls and the log, and loads a scene with one bonus unit
 * whose hour slots the test chooses. The settings outlive a launch, so "GameLastOpened" and
 * "DailyBonusIndex" carry the sequence from one start to the next. The popup's waiting text is
 * checked apart from this, without a scene.
 */
#include "engine/settings.h"
#include "game/ads/ads_fixture.h"
#include "game/ads/daily_bonus_popup.h"
#include "game/ads/daily_bonus_unit_m.h"
#include "game/catalog/pending_unlock.h"
#include "game/core/game_manager.h"

using namespace zd;
using zd::test::AdsTest;

namespace {

// Builds a fragment that starts with a comma, because it is appended to the objects ServicesScene
// already lists. The slots text is pasted in as raw JSON, so it must be an array literal, here
// with nine entries to match DBitemsCount. Counting from zero, positions 4 and 6 both name Pattern
// 23, and the sequence test depends on that repeat.
std::string BonusScene(const std::string& slots) {
    return AdsTest::ServicesScene(R"(,{"name":"Bonus","components":[{"type":"DailyBonusUnitM","fields":{
        "hoursSlots":)" + slots + R"(,
        "itemsName":["Nail 8","Ring 13","Nail 9","Ring 14","Pattern 23","Background 12","Pattern 23","Background 13","Gem 24"],
        "itemsTextures":["shapeBig/8","ringsnew/13","shapeBig/9","ringsnew/14","nailDesign/23",
                         "Backgrounds/Background12","nailDesign/23","Backgrounds/Background13","decore1/24"],
        "DBitemsCount":9}}]})");
}

class DailyBonusTest : public AdsTest {
  protected:
    // Quits the game if it runs, sets the wall clock and starts the game again.
    void Launch(const std::string& iso, const std::string& slots = "[12,12,12,12,12,12,12,12,12]") {
        // Quitting comes before the clearing, so that whatever the old run records on its way out
        // is not counted for the new one. The clock is set before loading because the unit
        // compares it with the stored stamp when it starts.
        QuitGame();
        bridge->calls.clear();
        Log::Clear();
        SetClock(iso);
        Load(BonusScene(slots));
        Frames(1);
    }
    // The key must be in the dictionary, as the entry found is used without a check.
    static bool NailLocked(const char* key) {
        return GameManager::Instance()->nailsDictionary.Find(key)->isLocked();
    }
    // Argument 3 is the notification's body text. A call with fewer arguments is listed by its
    // method name instead, so an unexpected call still shows up in a comparison.
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const auto& c : bridge->calls) out.push_back(c.args.size() > 3 ? c.args[3].text : c.method);
        return out;
    }
};

TEST_F(DailyBonusTest, FirstStartSchedulesTheReminderWithTheExactCall) {
    Launch("2026-12-23T10:00:00");
    ASSERT_EQ(bridge->calls.size(), 1u);
    const auto& c = bridge->calls[0];
    EXPECT_EQ(c.method, "SetNotification");
    const std::string text =
        "You have just unlocked Nail 8. Play Orelia Zire Daziv daily to unlock more items";
    // The delay is the first slot in milliseconds: 12 h x 3600 x 1000 = 43200000. The argument
    // list is compared whole, so a change in order or count fails here as well.
    EXPECT_EQ(c.args, (std::vector<JavaArg>{
                          JavaArg::Int(2221), JavaArg::Long(43200000), JavaArg::String("Congratulations"),
                          JavaArg::String(text), JavaArg::String(text), JavaArg::Int(1), JavaArg::Int(1),
                          JavaArg::Int(1), JavaArg::String(""), JavaArg::String("notify_icon_small"),
                          JavaArg::Int(16777215), JavaArg::Int(0),
                          JavaArg::String("com.orelia.zirezaviv.ZireDazivActivity")}));
    EXPECT_EQ(Settings::GetString("GameLastOpened"), "2026-12-23 10:00:00");
    EXPECT_EQ(Settings::GetInt("DailyBonusIndex"), 0);
    // A first start stores the time and schedules the reminder but grants nothing: the text
    // already names Nail 8 while the item is still locked.
    EXPECT_TRUE(NailLocked("8"));
}

TEST_F(DailyBonusTest, AGrantUnlocksTheItemAndShowsTheCongratulationsTwoSecondsLater) {
    Launch("2026-12-23T10:00:00");
    // Thirteen hours have passed against a slot of twelve, so position 0 is granted and the index
    // moves on to 1.
    Launch("2026-12-23T23:00:00");
    EXPECT_FALSE(NailLocked("8"));
    EXPECT_EQ(Settings::GetInt("DailyBonusIndex"), 1);
    EXPECT_EQ(PendingUnlock::Instance()->itemToUnlockText, "Nail 8");
    // The two checks sit on either side of the two-second delay, at about 1.9 and 2.1 seconds
    // after the start.
    Run(1.9);
    EXPECT_EQ(Top(), GameState::MainMenu);
    Run(0.2);
    EXPECT_EQ(Top(), GameState::Congratulations);
    // The reminder announces what comes next.
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"You have just unlocked Ring 13 Play Orelia Zire Daziv daily to "
                                       "unlock more Items"});
}

TEST_F(DailyBonusTest, DueCountsWholeHoursDaysIncludedAndNeverWhenTheClockWentBack) {
    struct Case {
        const char* slots;
        const char* later;
        bool granted;
        const char* laterSlots = nullptr;  // the scene's hours at the later start, when they differ
    };
    // The 25-hour case would fail if days were dropped, since only one hour would remain. 11:59:59
    // counts as 11 whole hours and misses a slot of 12, exactly 24 hours meets a slot of 24, and
    // 47 hours miss 48. In the last case even a slot of zero hours gives nothing, because the
    // later start lies before the stored one.
    const Case cases[] = {
        {"[12,12,12,12,12,12,12,12,12]", "2026-12-24T11:00:00", true},   // 25 h
        {"[12,12,12,12,12,12,12,12,12]", "2026-12-23T21:59:59", false},  // 11 h 59 min
        {"[24,12,12,12,12,12,12,12,12]", "2026-12-24T10:00:00", true},   // a whole day
        {"[48,12,12,12,12,12,12,12,12]", "2026-12-25T09:00:00", false},
        {"[5,12,12,12,12,12,12,12,12]", "2026-12-22T10:00:00", false,
         "[0,12,12,12,12,12,12,12,12]"},  // back a day
    };
    for (const Case& c : cases) {
        // Without a stamp the next launch counts as a first start, which also puts the index back
        // to 0; the case following a grant relies on this. The lock entry goes too, since an item
        // left unlocked by an earlier case would be passed over.
        Settings::DeleteKey("GameLastOpened");
        Settings::DeleteKey("8_NailShape");
        Launch("2026-12-23T10:00:00", c.slots);
        Run(3);
        Launch(c.later, c.laterSlots ? c.laterSlots : c.slots);
        EXPECT_EQ(Settings::GetInt("DailyBonusIndex"), c.granted ? 1 : 0) << c.slots << " " << c.later;
    }
}

TEST_F(DailyBonusTest, AnUnreadableLastOpenedStartsTheDaysAgainWithAWarning) {
    Settings::SetString("GameLastOpened", "23/12/2026 10:00");
    // The unreadable stamp is handled like a missing one: a new stamp is written and the first
    // reminder is scheduled.
    Launch("2026-12-23T10:00:00");
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "\"GameLastOpened\" '23/12/2026 10:00' and cannot be read"));
    EXPECT_EQ(Settings::GetString("GameLastOpened"), "2026-12-23 10:00:00");
    EXPECT_EQ(bridge->calls.size(), 1u);
}

TEST_F(DailyBonusTest, TheRepeatedPatternIsPassedOverAndTheEndOfTheSequenceIsQuiet) {
    std::string t = "2026-12-01T10:00:00";
    Launch(t, "[1,1,1,1,1,1,1,1,1]");
    // Each launch is 24 hours after the last with slots of one hour, so each is due. Days 2 to 7
    // grant positions 0 to 5, day 8 skips 6 and grants 7, and day 9 grants 8, which leaves the
    // index at 9.
    for (int day = 2; day <= 9; ++day) {
        char iso[32];
        std::snprintf(iso, sizeof iso, "2026-12-%02dT10:00:00", day);
        Launch(iso, "[1,1,1,1,1,1,1,1,1]");
    }
    // Eight grants for nine positions: position 6 is position 4's pattern.
    EXPECT_EQ(Settings::GetInt("DailyBonusIndex"), 9);
    EXPECT_TRUE(bridge->calls.empty());  // the last grant announces nothing more
    // The index has already reached the item count, so a further start long past its slot neither
    // grants nor schedules.
    Launch("2026-12-20T10:00:00", "[1,1,1,1,1,1,1,1,1]");
    EXPECT_TRUE(bridge->calls.empty());
    auto* bonus = Engine::Get().scene.FindObjectOfType<DailyBonusUnitM>();
    EXPECT_EQ(bonus->Next(), std::nullopt);
}

// Waits are rounded up to the next whole unit: 59 seconds become 1 minute, and 39601 seconds, one
// more than 11 hours, become 12 hours. From 3600 seconds on the text speaks of hours, and zero has
// a sentence of its own.
TEST(DailyBonusPopupText, TheWaitIsSaidAsAChildWouldSayIt) {
    const std::pair<int64_t, const char*> cases[] = {{0, "Ready now! Come back to the game to get it"},
                                                     {59, "Come back in 1 minute"},
                                                     {2400, "Come back in 40 minutes"},
                                                     {3600, "Come back in 1 hour"},
                                                     {39601, "Come back in 12 hours"}};
    for (auto [s, text] : cases) EXPECT_EQ(DailyBonusPopup::WhenText(s), text) << s;
}

}  // namespace
