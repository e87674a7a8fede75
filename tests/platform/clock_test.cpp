/*
 * Checks the conversions between calendar dates, ISO text and seconds since 1970, then the clocks
 * that use them. The civil-time tests compare known instants, walk through four centuries day by
 * day and feed the parser malformed text. ManualClock is moved by hand with Advance, so its tests
 * demand exact seconds, while the system clock is compared with std::time within a tolerance. The
 * last test changes TZ for the whole process and puts it back before it ends.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace zd {
namespace {

bool Same(const DateTime& a, const DateTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second;
}

TEST(CivilTime, KnownInstantsConvertBothWays) {
    // Instants before 1970 must round down, not toward zero: -1 is second 86399 of day -1, hence
    // 23:59:59 on the day before. 1600 and 2400 are century years that do have a leap day.
    const struct {
        const char* text;
        int64_t epoch;
    } cases[] = {
        {"1970-01-01T00:00:00", 0},
        {"1969-12-31T23:59:59", -1},
        {"2000-02-29T12:34:56", 951827696},
        {"2026-12-23T10:00:00", 1798020000},
        {"1600-03-01T00:00:00", -11670912000},
        {"2400-12-31T23:59:59", 13601087999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        DateTime dt;
        ASSERT_TRUE(ParseIsoDateTime(c.text, dt));
        EXPECT_EQ(EpochSecondsFromDateTime(dt), c.epoch);
        EXPECT_EQ(FormatIsoDateTime(DateTimeFromEpochSeconds(c.epoch)), c.text);
    }
}

TEST(CivilTime, ConsecutiveDaysRoundTripAcrossCenturies) {
    // Every day from 1800 to 2200: the date of day n+1 follows the date of day n.
    DateTime prev = DateTimeFromEpochSeconds(DaysFromCivil(1800, 1, 1) * 86400);
    for (int64_t day = DaysFromCivil(1800, 1, 2); day <= DaysFromCivil(2200, 1, 1); ++day) {
        // 3661 seconds is 01:01:01. A time past midnight shows that the split into day and time
        // also holds before 1970, where day * 86400 is negative.
        const DateTime dt = DateTimeFromEpochSeconds(day * 86400 + 3661);
        ASSERT_EQ(DaysFromCivil(dt.year, dt.month, dt.day), day);
        ASSERT_EQ(dt.hour * 3600 + dt.minute * 60 + dt.second, 3661);
        const bool nextDay = dt.year == prev.year && dt.month == prev.month && dt.day == prev.day + 1;
        const bool nextMonth = dt.day == 1 && prev.day >= 28 &&
                               ((dt.year == prev.year && dt.month == prev.month + 1) ||
                                (dt.year == prev.year + 1 && dt.month == 1 && prev.month == 12));
        ASSERT_TRUE(nextDay || nextMonth) << FormatIsoDateTime(dt);
        prev = dt;
    }
}

TEST(CivilTime, ParseAcceptsBlankForT) {
    DateTime dt;
    ASSERT_TRUE(ParseIsoDateTime("2024-02-29 23:59:59", dt));
    EXPECT_TRUE(Same(dt, DateTime{2024, 2, 29, 23, 59, 59}));
}

TEST(CivilTime, ParseRejectsMalformedTextAndLeavesOutputAlone) {
    // Several entries have the 19 characters of a good text, so length alone cannot reject them:
    // "2026-1-023T10:00:00" has a dash where a digit belongs, "+026-12-23T10:00:00" a sign.
    const char* bad[] = {
        "",
        "abc",
        "2026-13-01T00:00:00",
        "2026-00-10T00:00:00",
        "2026-02-29T00:00:00",  // not a leap year
        "1900-02-29T00:00:00",  // century, not a leap year
        "2026-04-31T00:00:00",
        "2026-12-00T00:00:00",
        "2026-12-23T24:00:00",
        "2026-12-23T10:60:00",
        "2026-12-23T10:00:60",
        "2026-12-23T10:00:00Z",
        "2026-12-23T10:00:00 ",
        " 2026-12-23T10:00:00",
        "2026-12-23X10:00:00",
        "2026/12/23T10:00:00",
        "2026-1-023T10:00:00",
        "+026-12-23T10:00:00",
        "2026-12-23T1a:00:00",
        "2026-12-23",
    };
    for (const char* text : bad) {
        // Distinct starting values reveal a partial write: a parser that stored the year of
        // "2026-13-01T00:00:00" before rejecting the month would leave 2026 instead of 1234.
        DateTime dt{1234, 5, 6, 7, 8, 9};
        EXPECT_FALSE(ParseIsoDateTime(text, dt)) << '"' << text << '"';
        EXPECT_TRUE(Same(dt, DateTime{1234, 5, 6, 7, 8, 9})) << text;
    }
}

TEST(CivilTime, FormatPadsEveryField) {
    EXPECT_EQ(FormatIsoDateTime(DateTime{7, 3, 4, 5, 6, 7}), "0007-03-04T05:06:07");
}

TEST(ManualClock, StartsAtTheLocalInstantAndKeepsTheOffset) {
    ManualClock clock(DateTime{2026, 12, 23, 10, 0, 0}, 3600);
    // The start is given in local time, so UTC is the local instant minus the offset: 10:00 at
    // +3600 is 09:00 UTC.
    EXPECT_EQ(clock.UtcSeconds(), 1798020000 - 3600);
    EXPECT_EQ(clock.LocalOffsetSeconds(), 3600);
    EXPECT_TRUE(Same(clock.LocalNow(), DateTime{2026, 12, 23, 10, 0, 0}));
    EXPECT_TRUE(Same(clock.UtcNow(), DateTime{2026, 12, 23, 9, 0, 0}));
}

TEST(ManualClock, FrameStepsAddUpToWholeSecondsForHours) {
    ManualClock clock(DateTime{2026, 12, 31, 23, 59, 59});
    clock.Advance(-5.0);  // ignored: the clock never runs backwards
    EXPECT_EQ(clock.Seconds(), 0.0);
    // 1/60 has no exact binary form, so a plain running sum can sit just below a whole second and
    // truncate to one too few. Checking at each 60th of the 648000 frames catches that. 10800
    // seconds after 23:59:59 is 02:59:59.
    for (int frame = 1; frame <= 60 * 60 * 60 * 3; ++frame) {  // three hours at 60 frames a second
        clock.Advance(1.0 / 60.0);
        if (frame % 60 == 0) {
            ASSERT_EQ(clock.UtcSeconds(), 1798761599 + frame / 60) << "frame " << frame;
        }
    }
    EXPECT_TRUE(Same(clock.LocalNow(), DateTime{2027, 1, 1, 2, 59, 59}));
}

TEST(SystemClock, ReportsTheMachineClockAndZone) {
    const char* oldTz = std::getenv("TZ");
    // Copied because the text getenv points to may not survive the setenv below.
    const std::string saved = oldTz ? oldTz : "";
    // POSIX zone strings count hours west of UTC, so -3 means three hours ahead.
    setenv("TZ", "ZDT-3", 1);  // three hours east of UTC, no daylight saving
    tzset();

    auto clock = Clock::System();
    EXPECT_EQ(clock->LocalOffsetSeconds(), 3 * 3600);
    EXPECT_NEAR(static_cast<double>(clock->UtcSeconds()), static_cast<double>(std::time(nullptr)), 2.0);
    const double a = clock->Seconds();
    const double b = clock->Seconds();
    EXPECT_GE(a, 0.0);
    EXPECT_GE(b, a);

    // The checks above are EXPECT, which do not return early, so the zone is restored even after a
    // failed one.
    if (oldTz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

}  // namespace
}  // namespace zd
