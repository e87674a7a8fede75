/*
 * Writes dates as fixed-width text and reads them back from the settings store, replacing what it
 * cannot read so that the next start finds a usable stamp.
 */
#include "game/catalog/saved_date_stamp.h"

#include <cstdio>

#include "engine/settings.h"
#include "platform/log.h"

namespace zd {

std::string DateStampText(const DateTime& d) {
    char buf[64];
    // Zero padding keeps the width fixed: 7 hours, 4 minutes and 9 seconds become "07:04:09".
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute,
                  d.second);
    return buf;
}

std::optional<DateTime> ReadSavedDateStamp(const std::string& key, const DateTime& now) {
    const std::string nowText = DateStampText(now);
    if (Settings::HasKey(key)) {
        // A default that no stored text can equal tells "another type" apart from any text.
        static const std::string kNotText = std::string("\0not text", 9);
        // The length of 9 covers the leading zero byte and the eight characters after it; without
        // it the default would be empty.
        const std::string stored = Settings::GetString(key, kNotText);
        DateTime when;
        if (stored != kNotText && ParseIsoDateTime(stored, when)) return when;
        Log::Warning("The saved \"" + key + "\" " +
                     (stored == kNotText ? std::string("is not a text") : "'" + Log::Excerpt(stored) + "'") +
                     " and cannot be read as a date and time; starting again from " + nowText);
    }
    Settings::SetString(key, nowText);
    return std::nullopt;
}

}  // namespace zd
