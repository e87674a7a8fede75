/*
 * Supplies game time and calendar arithmetic. The system clock takes elapsed time and frame deltas
 * from the steady clock and the date from the wall clock, so setting the machine's time does not
 * disturb frames; the manual clock derives both from one running sum of seconds. Either way a
 * calendar date comes from UTC seconds, plus the offset for local time, split up by
 * DateTimeFromEpochSeconds. The conversions know no time zones, so the offset must be added or
 * taken off by the caller.
 */
#include "platform/clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <optional>

namespace zd {
namespace {

class SystemClock : public Clock {
  public:
    double Seconds() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

    int64_t UtcSeconds() const override {
        auto now = std::chrono::system_clock::now();
        return std::chrono::floor<std::chrono::seconds>(now.time_since_epoch()).count();
    }

    int64_t LocalOffsetSeconds() const override {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        // Without a usable local time, local counts as UTC.
        if (!localtime_r(&now, &local)) return 0;
        return local.tm_gmtoff;
    }

    float NextFrameDelta() override {
        const auto now = std::chrono::steady_clock::now();
        // The first frame has no predecessor: it counts as one frame at 60 per second.
        const float dt = lastFrame_ ? std::chrono::duration<float>(now - *lastFrame_).count() : 1.0f / 60;
        lastFrame_ = now;
        // Only the returned value is capped. lastFrame_ already holds the real instant, so the
        // rest of a stall is dropped and not paid back later: a 2 s stall gives a single 0.1 s
        // frame.
        return std::min(0.1f, dt);
    }

  private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::optional<std::chrono::steady_clock::time_point> lastFrame_;
};

// Floor division, so instants before 1970 land on the right day.
int64_t FloorDiv(int64_t a, int64_t b) {
    // C++ division rounds toward zero, so 1 is taken off when there is a remainder and the signs
    // differ: -1 by 86400 gives -1, not 0.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// `month` must be 1 to 12, since it indexes the table; ParseIsoDateTime checks it before calling.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Reads exactly `count` decimal digits at `pos`; no sign, no blanks.
bool ReadDigits(const std::string& text, size_t pos, size_t count, int& value) {
    value = 0;
    // There is no bounds check here; the caller has already made sure of the text's length.
    for (size_t i = pos; i < pos + count; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

}  // namespace

DateTime Clock::LocalNow() const {
    return DateTimeFromEpochSeconds(UtcSeconds() + LocalOffsetSeconds());
}

DateTime Clock::UtcNow() const {
    return DateTimeFromEpochSeconds(UtcSeconds());
}

std::unique_ptr<Clock> Clock::System() {
    return std::make_unique<SystemClock>();
}

// The start is stored as UTC and LocalNow adds the offset back: local 12:00 with offset 3600 is
// kept as 11:00.
ManualClock::ManualClock(DateTime localStart, int64_t offsetSeconds)
    : startUtc_(EpochSecondsFromDateTime(localStart) - offsetSeconds), offset_(offsetSeconds) {}

float ManualClock::NextFrameDelta() {
    constexpr float kStep = 1.0f / 60;
    Advance(kStep);
    return kStep;
}

void ManualClock::Advance(double seconds) {
    // Written as a negated test so that NaN is ignored too; once added, it would stay in the sum
    // for good.
    if (!(seconds > 0.0)) return;
    // Kahan summation: a plain sum of 1/60 s steps is off by a visible fraction after hours.
    const double y = seconds - carry_;
    const double t = seconds_ + y;
    // Recovers the rounding error of the addition above, which the next call subtracts. The
    // parentheses must stay: algebraically the expression is zero.
    carry_ = (t - seconds_) - y;
    seconds_ = t;
}

int64_t ManualClock::UtcSeconds() const {
    // Sixty steps of 1/60 s may sum to a hair under 1.0; without the nudge the wall clock would lag a
    // whole second behind the frame count.
    return startUtc_ + static_cast<int64_t>(std::floor(seconds_ + 1e-9));
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
int64_t DaysFromCivil(int year, int month, int day) {
    // Years are counted from March, which puts the leap day at the end; January and February
    // belong to the year before. For 1970-01-01 this gives y = 1969, era 4, yoe 369, doy 306 and
    // doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
    const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;                          // [0, 399]
    const int64_t mp = (month + 9) % 12;                        // March = 0
    const int64_t doy = (153 * mp + 2) / 5 + day - 1;           // [0, 365]
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;  // [0, 146096]
    return era * 146097 + doe - 719468;
}

DateTime DateTimeFromEpochSeconds(int64_t seconds) {
    const int64_t days = FloorDiv(seconds, 86400);
    // Stays within 0 to 86399 even before 1970: -1 is day -1, second 86399, so
    // 1969-12-31T23:59:59.
    const int64_t secOfDay = seconds - days * 86400;

    // H. Hinnant's civil_from_days.
    const int64_t z = days + 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. For day 0, doe is 135080 and (135080 - 92 +
    // 3 - 0) / 365 = 369, the inverse of the sum in DaysFromCivil.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);

    DateTime dt;
    dt.year = static_cast<int>(year);
    dt.month = static_cast<int>(month);
    dt.day = static_cast<int>(day);
    dt.hour = static_cast<int>(secOfDay / 3600);
    dt.minute = static_cast<int>(secOfDay / 60 % 60);
    dt.second = static_cast<int>(secOfDay % 60);
    return dt;
}

int64_t EpochSecondsFromDateTime(const DateTime& dt) {
    return DaysFromCivil(dt.year, dt.month, dt.day) * 86400 + dt.hour * 3600 + dt.minute * 60 + dt.second;
}

bool ParseIsoDateTime(const std::string& text, DateTime& out) {
    // "YYYY-MM-DDTHH:MM:SS", exactly.
    if (text.size() != 19) return false;
    if (text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') || text[13] != ':' ||
        text[16] != ':')
        return false;
    DateTime dt;
    if (!ReadDigits(text, 0, 4, dt.year) || !ReadDigits(text, 5, 2, dt.month) ||
        !ReadDigits(text, 8, 2, dt.day) || !ReadDigits(text, 11, 2, dt.hour) ||
        !ReadDigits(text, 14, 2, dt.minute) || !ReadDigits(text, 17, 2, dt.second))
        return false;
    if (dt.month < 1 || dt.month > 12 || dt.day < 1 || dt.day > DaysInMonth(dt.year, dt.month)) return false;
    // No lower bounds are needed, as ReadDigits accepts no sign. A leap second, 60, is refused.
    if (dt.hour > 23 || dt.minute > 59 || dt.second > 59) return false;
    // Written only here, so `out` keeps its old value when parsing fails.
    out = dt;
    return true;
}

// ParseIsoDateTime reads the result back for years 0 to 9999; a longer year breaks its fixed width
// of 19 characters.
std::string FormatIsoDateTime(const DateTime& dt) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", dt.year, dt.month, dt.day, dt.hour,
                  dt.minute, dt.second);
    return buf;
}

}  // namespace zd
