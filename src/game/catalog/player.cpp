#include "game/catalog/player.h"

#include "engine/engine.h"
#include "platform/log.h"

namespace zd {
namespace {

std::string Format(const DateTime& d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute,
                  d.second);
    return buf;
}

}  // namespace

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
    return Format(Engine::Get().clock->LocalNow());
}

void Player::Start() {
    if (Settings::GetString("IsPlayerScoreSet") != "True") {
        SavePlayerScore();
        Settings::SetString("IsPlayerScoreSet", "True");
        Settings::Flush();
    } else {
        score = Settings::GetInt("PlayerScore");
    }
    std::string now = NowText();
    if (Settings::GetString("VAOpened", now) == now) saveCurrentTime();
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
    std::string now = NowText();
    std::string stored = Settings::GetString("VAOpened", now);
    DateTime then, current;
    ParseIsoDateTime(now, current);
    if (!ParseIsoDateTime(stored, then)) {
        // An unreadable stamp is kept as it is rather than guessed at.
        Log::Error("Player: the saved \"VAOpened\" time '" + stored + "' is not a date and time");
        return;
    }
    int64_t days = (EpochSecondsFromDateTime(current) - EpochSecondsFromDateTime(then)) / 86400;
    Log::Info(std::to_string(days));
    if (days >= 1) {
        Settings::SetString("VAOpened", now);
        Settings::SetInt("VAIndex", 2);
    }
}

}  // namespace zd
