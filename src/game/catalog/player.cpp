/*
 * Keeps the score in a field and in the settings store, and renews a time-based allowance. Start
 * settles the score first, then the "VAOpened" stamp. Each later change of the score goes through
 * SavePlayerScore, which writes and flushes, so field and store stay equal.
 */
#include "game/catalog/player.h"

#include "engine/engine.h"
#include "game/catalog/saved_date_stamp.h"
#include "platform/log.h"

namespace zd {

void Player::Describe(TypeBuilder<Player>& t) {
    t.Field("score", &Player::score)
        .Field("stars", &Player::stars)
        .Field("maxStars", &Player::maxStars)
        .Method("SetPlayerScore", &Player::SetPlayerScore)
        .Method("UpdatePlayerScore", &Player::UpdatePlayerScore)
        .Method("SavePlayerScore", &Player::SavePlayerScore)
        .Method("saveCurrentTime", &Player::saveCurrentTime)
        .Method("IsBonusReady", &Player::IsBonusReady);
}

std::string Player::NowText() {
    return DateStampText(Engine::Get().clock->LocalNow());
}

void Player::Start() {
    const bool flagSet = Settings::GetString("IsPlayerScoreSet") == "True";
    if (Settings::HasKey("PlayerScore")) {
        // A stored score is the player's; a missing or odd flag beside it never resets it to 0.
        score = Settings::GetInt("PlayerScore");
        if (!flagSet) {
            Log::Warning(
                "Player: \"IsPlayerScoreSet\" is missing or not \"True\" while \"PlayerScore\" holds " +
                std::to_string(score) + "; keeping the score");
            Settings::SetString("IsPlayerScoreSet", "True");
            Settings::Flush();
        }
    } else if (!flagSet) {
        // Neither score nor flag is stored, so the field's present value becomes the first saved
        // score.
        SavePlayerScore();
        Settings::SetString("IsPlayerScoreSet", "True");
        Settings::Flush();
    } else {
        score = Settings::GetInt("PlayerScore");
    }
    const DateTime now = Engine::Get().clock->LocalNow();
    std::optional<DateTime> opened = ReadSavedDateStamp("VAOpened", now);
    // ReadSavedDateStamp may already have written the stamp, but it neither sets "VAIndex" nor
    // flushes; saveCurrentTime does both. The texts are compared to the second.
    if (!opened || DateStampText(*opened) == DateStampText(now)) saveCurrentTime();
    IsBonusReady();
}

int Player::GetPlayerScore() const {
    return Settings::GetInt("PlayerScore", 0);
}

void Player::SetPlayerScore(int value) {
    score = value;
    SavePlayerScore();
}

void Player::UpdatePlayerScore(int value) {
    score += value;
    SavePlayerScore();
}

bool Player::DeductPlayerCoins(int value) {
    Log::Info(std::to_string(score));
    // The balance may reach 0 but not go below it: with a score of 50, a price of 50 is taken and
    // a price of 60 is refused.
    if (score - value < 0) return false;
    score -= value;
    SavePlayerScore();
    return true;
}

void Player::SavePlayerScore() {
    Settings::SetInt("PlayerScore", score);
    Settings::Flush();
}

void Player::saveCurrentTime() {
    Settings::SetString("VAOpened", NowText());
    Settings::SetInt("VAIndex", 2);
    Settings::Flush();
}

void Player::IsBonusReady() {
    const DateTime now = Engine::Get().clock->LocalNow();
    // An unreadable stamp counts as absent (now), so the allowance starts again rather than never.
    const DateTime then = ReadSavedDateStamp("VAOpened", now).value_or(now);
    // Counts full spans of 86400 seconds, not calendar days: 23 hours is 82800 seconds and gives
    // 0, 25 hours is 90000 and gives 1. A clock set back gives 0 or less, so nothing is renewed.
    int64_t days = (EpochSecondsFromDateTime(now) - EpochSecondsFromDateTime(then)) / 86400;
    Log::Info(std::to_string(days));
    if (days >= 1) {
        Settings::SetString("VAOpened", DateStampText(now));
        Settings::SetInt("VAIndex", 2);
    }
}

}  // namespace zd
