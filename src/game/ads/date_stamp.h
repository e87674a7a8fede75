#pragma once
// Saved local dates and times ("GameLastOpened"): written as "YYYY-MM-DD HH:MM:SS" and read back
// strictly, so a stamp in any other form is noticed instead of misread.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/clock.h"

namespace zd {

std::string FormatDateStamp(const DateTime& t);
/// The date and time of a stamp, or none when the text is not one.
std::optional<DateTime> ReadDateStamp(const std::string& text);
/// Whole hours from `then` to `now`; negative when the clock went back.
int64_t WholeHoursBetween(const DateTime& then, const DateTime& now);

}  // namespace zd
