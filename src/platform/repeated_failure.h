#pragma once
// How a failure that repeats is reported: a save retried at the end of every frame against a
// read-only or full disk would otherwise log 216,000 lines an hour. The first failure is reported
// at once, then at most one line per interval saying how many failures it stands for, and a
// success after failures says so once.
#include <cstdint>
#include <optional>
#include <string>

namespace zd {

class RepeatedFailure {
  public:
    explicit RepeatedFailure(double intervalSeconds = 60) : interval_(intervalSeconds) {}

    /// Counts a failure at `now` (seconds on a steady clock). Returns the line to log, or none when
    /// this failure is folded into a later report.
    std::optional<std::string> Failed(double now, const std::string& message);
    /// Counts a success. Returns a line to log when it ends a run of failures.
    std::optional<std::string> Succeeded();

  private:
    double interval_;
    bool failing_ = false;
    double lastReport_ = 0;
    int64_t unreported_ = 0;  // failures since the last line
    int64_t total_ = 0;       // failures in this run
};

}  // namespace zd
