/*
 * Runs a Player component against the saved settings and a clock the test controls, then checks
 * what ends up in the component, the settings and the log. Each test stores its settings first and
 * only then calls Make, because the player reads them and writes its corrections by the end of its
 * first frame. Two saved groups are covered: the score with its IsPlayerScoreSet flag, and the
 * VAOpened stamp with its VAIndex count. Loops over several cases call SetUp again to begin each
 * with a new game.
 */
#include "game/catalog/player.h"

#include <functional>

#include "game/game_fixture.h"

using namespace zd;
using zd::test::GameTest;

class PlayerTest : public GameTest {
  protected:
    // Installs the clock before creating the player, since the first frame compares the saved
    // stamp with the current time and may write a new one. The returned player has already
    // started, so settings changed afterwards play no part in its loading.
    Player* Make(const std::string& clock) {
        DateTime start;
        ParseIsoDateTime(clock, start);
        Engine::Get().clock = std::make_unique<ManualClock>(start);
        auto* p = GameObject::Create("player")->AddComponent<Player>();
        Frames(1);
        return p;
    }
};

TEST_F(PlayerTest, FreshStoreIsInitialisedAtTheFirstFrame) {
    Make("2026-12-23T10:00:00");
    EXPECT_EQ(Settings::GetString("IsPlayerScoreSet"), "True");
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Settings::GetInt("PlayerScore", -1), 0);
    EXPECT_EQ(Settings::GetString("VAOpened"), "2026-12-23 10:00:00");
    EXPECT_EQ(Settings::GetInt("VAIndex"), 2);
}

// At 10:00 on the 23rd, a stamp of 11:00 the day before is 23 hours old and stays, while 09:00 is
// 25 hours old and renews. A change of calendar date alone is therefore not enough.
TEST_F(PlayerTest, AllowanceRenewsOnlyAfterAWholeDay) {
    struct {
        const char* stamp;
        bool renews;
    } cases[] = {{"2026-12-22 11:00:00", false}, {"2026-12-22 09:00:00", true}};
    for (auto& c : cases) {
        SetUp();
        Settings::SetString("IsPlayerScoreSet", "True");
        Settings::SetString("VAOpened", c.stamp);
        // Starting from 0 makes a renewal visible, because renewing sets the index to 2.
        Settings::SetInt("VAIndex", 0);
        Make("2026-12-23T10:00:00");
        EXPECT_EQ(Settings::GetString("VAOpened"), c.renews ? "2026-12-23 10:00:00" : c.stamp) << c.stamp;
        EXPECT_EQ(Settings::GetInt("VAIndex"), c.renews ? 2 : 0) << c.stamp;
    }
}

// With 3 stored, taking 5 is refused as a whole and leaves 3. Adding 2 gives 5, and taking 5 then
// succeeds, so spending exactly the full score is allowed.
TEST_F(PlayerTest, ScoreIsLoadedAndDeductionsNeverGoBelowZero) {
    Settings::SetString("IsPlayerScoreSet", "True");
    Settings::SetInt("PlayerScore", 3);
    Player* p = Make("2026-12-23T10:00:00");
    EXPECT_EQ(p->score, 3);
    EXPECT_FALSE(p->DeductPlayerCoins(5));
    EXPECT_EQ(p->score, 3);
    p->UpdatePlayerScore(2);
    EXPECT_TRUE(p->DeductPlayerCoins(5));
    EXPECT_EQ(p->GetPlayerScore(), 0);
}

// The stored score wins over its flag: 777 survives a flag that is absent, of the wrong type or
// "False", and the flag is then repaired to "True". Only those three cases log a warning.
TEST_F(PlayerTest, AStoredScoreIsNeverResetBecauseOfItsFlag) {
    const struct {
        const char* name;
        std::function<void()> flag;
        bool warned;
    } cases[] = {
        {"flag missing", [] {}, true},
        {"flag an integer", [] { Settings::SetInt("IsPlayerScoreSet", 1); }, true},
        {"flag False", [] { Settings::SetString("IsPlayerScoreSet", "False"); }, true},
        {"flag True", [] { Settings::SetString("IsPlayerScoreSet", "True"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.flag();
        Settings::SetInt("PlayerScore", 777);
        Player* p = Make("2026-12-23T10:00:00");
        EXPECT_EQ(p->score, 777);
        EXPECT_EQ(Settings::GetInt("PlayerScore"), 777);
        EXPECT_EQ(Settings::GetString("IsPlayerScoreSet"), "True");
        EXPECT_EQ(Log::Contains(LogLevel::Warning, "while \"PlayerScore\" holds 777; keeping the score"),
                  c.warned);
    }
}

TEST_F(PlayerTest, AnUnreadableStampStartsTheAllowanceAgainWithAWarning) {
    const struct {
        const char* name;
        std::function<void()> store;
        // The part of the message expected right after the words The saved "VAOpened", which
        // differs between unparsable text and a value of another type.
        const char* warning;
    } cases[] = {
        {"not a date", [] { Settings::SetString("VAOpened", "yesterday-ish"); }, "'yesterday-ish'"},
        {"another date format", [] { Settings::SetString("VAOpened", "12/22/2026 09:00:00"); },
         "'12/22/2026"},
        {"an integer", [] { Settings::SetInt("VAOpened", 5); }, "is not a text"},
        {"a float", [] { Settings::SetFloat("VAOpened", 0.5f); }, "is not a text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Settings::SetString("IsPlayerScoreSet", "True");
        Settings::SetInt("VAIndex", 0);
        c.store();
        Make("2026-12-23T10:00:00");
        EXPECT_EQ(Settings::GetString("VAOpened"), "2026-12-23 10:00:00");
        EXPECT_EQ(Settings::GetInt("VAIndex"), 2);
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, std::string("The saved \"VAOpened\" ") + c.warning));
        EXPECT_FALSE(Log::Contains(LogLevel::Error, "VAOpened"));
    }
}

// 1 << 40 is 1099511627776, far above the int maximum, so the score becomes 2147483647 instead of
// losing its upper bits.
TEST_F(PlayerTest, AScoreBeyondAWholeNumberIsReadAsTheNearestWithAWarning) {
    // Only a file (or another program) can hold a value this large; the store's setters take int.
    auto file = SettingsFile::InMemory();
    file->Commit({{"PlayerScore", SettingValue(int64_t{1} << 40)},
                  {"IsPlayerScoreSet", SettingValue(std::string("True"))}});
    // The prepared file has to be opened before Make, or the player would load from the store
    // SetUp left in place.
    Engine::Get().settings.Open(std::move(file));
    Player* p = Make("2026-12-23T10:00:00");
    EXPECT_EQ(p->score, 2147483647);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning,
                              "\"PlayerScore\" holds 1099511627776, beyond a whole number's range"));
}
