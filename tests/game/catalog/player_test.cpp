#include "game/catalog/player.h"

#include "game/game_fixture.h"

using namespace zd;
using zd::test::GameTest;

class PlayerTest : public GameTest {
  protected:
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
    EXPECT_EQ(Settings::GetInt("PlayerScore", -1), 0);
    EXPECT_EQ(Settings::GetString("VAOpened"), "2026-12-23 10:00:00");
    EXPECT_EQ(Settings::GetInt("VAIndex"), 2);
}

TEST_F(PlayerTest, AllowanceRenewsOnlyAfterAWholeDay) {
    struct {
        const char* stamp;
        bool renews;
    } cases[] = {{"2026-12-22 11:00:00", false}, {"2026-12-22 09:00:00", true}};
    for (auto& c : cases) {
        SetUp();
        Settings::SetString("IsPlayerScoreSet", "True");
        Settings::SetString("VAOpened", c.stamp);
        Settings::SetInt("VAIndex", 0);
        Make("2026-12-23T10:00:00");
        EXPECT_EQ(Settings::GetString("VAOpened"), c.renews ? "2026-12-23 10:00:00" : c.stamp) << c.stamp;
        EXPECT_EQ(Settings::GetInt("VAIndex"), c.renews ? 2 : 0) << c.stamp;
    }
}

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

TEST_F(PlayerTest, AnUnreadableStampIsLoggedAndKept) {
    Settings::SetString("IsPlayerScoreSet", "True");
    Settings::SetString("VAOpened", "yesterday-ish");
    Make("2026-12-23T10:00:00");
    EXPECT_EQ(Settings::GetString("VAOpened"), "yesterday-ish");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "is not a date and time"));
}
