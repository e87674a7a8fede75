#include "game/ads/date_stamp.h"

#include <cstdio>

namespace zd {

std::string FormatDateStamp(const DateTime& d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute,
                  d.second);
    return buf;
}

std::optional<DateTime> ReadDateStamp(const std::string& text) {
    DateTime t;
    if (!ParseIsoDateTime(text, t)) return std::nullopt;
    return t;
}

int64_t WholeHoursBetween(const DateTime& then, const DateTime& now) {
    const int64_t span = EpochSecondsFromDateTime(now) - EpochSecondsFromDateTime(then);
    // Rounded towards minus infinity, so a clock that went back by a minute is -1, not 0.
    return span >= 0 ? span / 3600 : -((-span + 3599) / 3600);
}

}  // namespace zd
