#pragma once
// Time from the outside world: a monotonic clock for frame deltas and the wall clock.
#include <cstdint>
#include <memory>
#include <string>

namespace zd {

/// A local date and time, broken down (month 1-12, day 1-31).
struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class Clock {
  public:
    virtual ~Clock() = default;
    /// Seconds since the clock started, monotonic.
    virtual double Seconds() const = 0;
    /// Wall clock as seconds since the Unix epoch (UTC).
    virtual int64_t UtcSeconds() const = 0;
    /// Offset of local time from UTC in seconds at this instant.
    virtual int64_t LocalOffsetSeconds() const = 0;
    /// Starts a frame and returns the seconds since the previous one: a real clock measures them
    /// (at most 0.1 s, so a stall does not leap the game ahead), a manual clock steps 1/60 s.
    virtual float NextFrameDelta() = 0;

    DateTime LocalNow() const;
    DateTime UtcNow() const;

    /// The machine's real clocks.
    static std::unique_ptr<Clock> System();
};

/// A clock that only moves when told to: headless runs advance it by exactly 1/60 s per frame
/// from a given local start instant.
class ManualClock : public Clock {
  public:
    /// `localStart` is the local wall clock at time 0; `offsetSeconds` the local offset from UTC.
    ManualClock(DateTime localStart, int64_t offsetSeconds = 0);
    /// Moves the clock forward (a negative step is ignored: the clock is monotonic).
    void Advance(double seconds);
    double Seconds() const override { return seconds_; }
    int64_t UtcSeconds() const override;
    int64_t LocalOffsetSeconds() const override { return offset_; }
    /// Advances by exactly one 1/60 s frame.
    float NextFrameDelta() override;

  private:
    int64_t startUtc_;
    int64_t offset_;
    double seconds_ = 0.0;
    double carry_ = 0.0;  // compensated sum, so hours of 1/60 s steps do not drift
};

/// Civil date conversions (proleptic Gregorian, no time zones).
int64_t DaysFromCivil(int year, int month, int day);
DateTime DateTimeFromEpochSeconds(int64_t seconds);
int64_t EpochSecondsFromDateTime(const DateTime& dt);
/// Parses "YYYY-MM-DDTHH:MM:SS" (a blank may stand for the T). Returns false on any other text.
bool ParseIsoDateTime(const std::string& text, DateTime& out);
std::string FormatIsoDateTime(const DateTime& dt);

}  // namespace zd
