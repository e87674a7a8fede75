#pragma once
// The lock badge's countdown text and the time-of-day stamp it is saved with.
#include <optional>
#include <string>

namespace zd {

/// Minutes and seconds of `levelTime` as the badge shows them: 239 -> "03:59", 9 -> "00:09".
std::string FormatCountdown(float levelTime);

/// "HH:MM:SS", two digits each.
std::string FormatTimeOfDay(int hour, int minute, int second);
/// Seconds since midnight of an "HH:MM:SS" text (hours 0-23, minutes and seconds 0-59); none for
/// anything else.
std::optional<int> ParseTimeOfDay(const std::string& text);

/// Seconds from one time of day to a later one, taken modulo one day: 0 to 86399, also across
/// midnight (a stamp from 23:59:00 read at 00:01:00 is 120 s old).
int SecondsSinceTimeOfDay(int thenSeconds, int nowSeconds);

}  // namespace zd
