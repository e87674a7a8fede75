/*
 * Keeps the end of a timed reward as UTC text in the settings store and turns it back into seconds
 * left. Saving, deleting and reading share one key builder, and reading sorts out a missing,
 * unreadable or too distant end before it returns a time.
 */
#include "game/catalog/reward_end.h"

#include <algorithm>

#include "engine/settings.h"
#include "platform/clock.h"
#include "platform/log.h"

namespace zd {

std::string RewardEndKey(const std::string& itemKey) {
    return "RewardEndUtc" + itemKey;
}

void SaveRewardEnd(const std::string& itemKey, int64_t endUtc) {
    Settings::SetString(RewardEndKey(itemKey), FormatIsoDateTime(DateTimeFromEpochSeconds(endUtc)));
}

void DeleteRewardEnd(const std::string& itemKey) {
    Settings::DeleteKey(RewardEndKey(itemKey));
}

StoredRewardEnd ReadRewardEnd(const std::string& itemKey, int64_t nowUtc, float fullSeconds) {
    const std::string key = RewardEndKey(itemKey);
    if (!Settings::HasKey(key)) return {};
    // A value of another type reads as the default, which no stored text can equal.
    const std::string kOtherType(1, '\0');
    const std::string text = Settings::GetString(key, kOtherType);
    DateTime end;
    if (text == kOtherType || !ParseIsoDateTime(text, end)) {
        Log::Warning("Reward end \"" + key + "\" is not a time" +
                     (text == kOtherType ? std::string(" (another type)") : " (\"" + text + "\")") +
                     "; it is left out");
        return {};
    }
    const int64_t left = EpochSecondsFromDateTime(end) - nowUtc;
    // With fullSeconds at 300, an end 200 s ahead gives 200, one 50 s past is clamped to 0, and
    // one 301 s ahead reads as Ahead.
    if (left > static_cast<int64_t>(fullSeconds)) {
        Log::Warning("Reward end \"" + key + "\" lies " + std::to_string(left) +
                     " s ahead, more than a whole reward (the clock went back?); it is left out");
        return {StoredRewardEnd::Kind::Ahead, 0};
    }
    return {StoredRewardEnd::Kind::Valid, std::clamp(static_cast<float>(left), 0.0f, fullSeconds)};
}

}  // namespace zd
