#pragma once
// Date stamps the game saves in the settings store ("VAOpened" of the video allowance,
// "GameLastOpened" of the daily bonus): the local date and time as "YYYY-MM-DD HH:MM:SS".
//
// One policy for a stamp that cannot be read back (a value of another type, or text that is not a
// date and time, say after a change of the date format): it counts as absent, the current time is
// written in its place and a warning is logged. An allowance or a bonus that waits on the stamp then
// starts again from now instead of stopping for good.
#include <optional>
#include <string>

#include "platform/clock.h"

namespace zd {

/// The stamp's text form, "YYYY-MM-DD HH:MM:SS".
std::string DateStampText(const DateTime& when);

/// The stamp saved under `key`, or none when there is none that can be read back. In that case
/// `now` is written under `key` (not flushed), and when something unreadable was there a warning
/// names the key and what it held. Callers go on as on a first start.
std::optional<DateTime> ReadSavedDateStamp(const std::string& key, const DateTime& now);

}  // namespace zd
