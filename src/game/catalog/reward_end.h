#pragma once
// The end of a running timed reward as a full UTC time, kept beside the lock badge's own keys
// ("RemaingTime" + key and "FoodLevel", which only know the time of day): "RewardEndUtc" + the
// item's key, text "YYYY-MM-DDTHH:MM:SS" in UTC. With it a reward resumed days later has ended, and
// one resumed a minute later has a minute less, whatever the time of day.
#include <cstdint>
#include <string>

namespace zd {

std::string RewardEndKey(const std::string& itemKey);

/// Stores the end `endUtc` (seconds since the epoch) for the item (not flushed).
void SaveRewardEnd(const std::string& itemKey, int64_t endUtc);
void DeleteRewardEnd(const std::string& itemKey);

struct StoredRewardEnd {
    enum class Kind {
        Absent,  // none stored, or one that cannot be read (a warning names it)
        Ahead,   // more than the full time ahead: the clock was set back, or the value is bad
        Valid,
    };
    Kind kind = Kind::Absent;
    /// For Valid: end - now, clamped to 0..full.
    float secondsLeft = 0;
};

/// Reads the item's stored end against `nowUtc`. Text that is not a time, or a value of another
/// type, reads as Absent with a warning; an end more than `fullSeconds` ahead reads as Ahead with a
/// warning.
StoredRewardEnd ReadRewardEnd(const std::string& itemKey, int64_t nowUtc, float fullSeconds);

}  // namespace zd
