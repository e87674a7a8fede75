/*
 * Thins out reports of a repeating failure. With a 60 second interval, failures at 0, 30 and 60
 * give the plain message, nothing, then "2 more failures"; a success after that reports 3 and
 * resets the run.
 */
#include "platform/repeated_failure.h"

namespace zd {

std::optional<std::string> RepeatedFailure::Failed(double now, const std::string& message) {
    ++total_;
    if (!failing_) {
        failing_ = true;
        lastReport_ = now;
        unreported_ = 0;
        return message;
    }
    // Includes the current failure, so the count is at least 1 when a line is built.
    ++unreported_;
    if (now - lastReport_ < interval_) return std::nullopt;
    std::string line = message + " (still failing: " + std::to_string(unreported_) + " more failure" +
                       (unreported_ == 1 ? "" : "s") + " since the last report)";
    lastReport_ = now;
    unreported_ = 0;
    return line;
}

std::optional<std::string> RepeatedFailure::Succeeded() {
    if (!failing_) return std::nullopt;
    std::string line =
        "working again after " + std::to_string(total_) + " failure" + (total_ == 1 ? "" : "s");
    failing_ = false;
    total_ = unreported_ = 0;
    return line;
}

}  // namespace zd
