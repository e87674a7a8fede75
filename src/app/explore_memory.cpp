/*
 * Collects memory samples after the warm-up and decides from fitted lines whether growth is
 * lasting. Add stores a sample, asks OverBudget about all samples so far and keeps in overSince_
 * when the present unbroken run of over-budget answers began. Verdict speaks only once that run
 * has lasted confirmSeconds. Samples must arrive in time order, since spans are taken as last
 * minus first.
 */
#include "app/explore_memory.h"

#include <algorithm>
#include <cstdio>

namespace zd {
namespace {

// Least-squares slope of kB over seconds, for samples [from, end).
template <typename It>
double Slope(It from, It end) {
    const double n = static_cast<double>(end - from);
    if (n < 2) return 0;
    double st = 0, sk = 0;
    for (It i = from; i != end; ++i) st += i->seconds, sk += static_cast<double>(i->kb);
    const double mt = st / n, mk = sk / n;
    double num = 0, den = 0;
    for (It i = from; i != end; ++i) {
        // Times and sizes are taken from their means: samples (0 s, 100 kB) and (10 s, 120 kB)
        // give num 100 and den 50, so 2 kB a second.
        const double dt = i->seconds - mt;
        num += dt * (static_cast<double>(i->kb) - mk);
        den += dt * dt;
    }
    // den is 0 when all samples share one time, and then no slope can be fitted.
    return den > 0 ? num / den : 0;
}

std::string Mb(double kb) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f MB", kb / 1024);
    return buf;
}

}  // namespace

void MemoryTrend::Add(double playSeconds, int64_t kb) {
    if (kb < 0 || playSeconds < budget_.warmupSeconds) return;
    after_.push_back({playSeconds, kb});
    if (OverBudget()) {
        if (overSince_ < 0) overSince_ = playSeconds;
    } else {
        // A single answer within budget restarts the confirmation time.
        overSince_ = -1;
    }
}

double MemoryTrend::SlopeKbPerHour() const {
    return Slope(after_.begin(), after_.end()) * 3600;
}

std::optional<std::string> MemoryTrend::OverBudget() const {
    if (after_.size() < 2) return std::nullopt;
    const double span = after_.back().seconds - after_.front().seconds;
    if (span < budget_.judgeAfterSeconds) return std::nullopt;
    const double hours = span / 3600;
    const double growth = static_cast<double>(after_.back().kb - after_.front().kb);
    // With the default budget, half an hour of samples allows 16384 + 16384 * 0.5 = 24576 kB,
    // shown as 24.0 MB.
    const double allowed =
        static_cast<double>(budget_.floorKb) + static_cast<double>(budget_.kbPerHour) * hours;
    const double slope = SlopeKbPerHour();
    // The later half: a cache that has filled is flat there, a leak is not.
    auto half = std::find_if(after_.begin(), after_.end(),
                             [&](const Sample& s) { return s.seconds >= after_.front().seconds + span / 2; });
    const double lateSlope = Slope(half, after_.end()) * 3600;
    const double rate = static_cast<double>(budget_.kbPerHour);
    // All three must be over: a cache that filled early can exceed the first two, but its flat
    // later half clears it.
    if (growth <= allowed || slope <= rate || lateSlope <= rate) return std::nullopt;
    return "resident memory grew " + Mb(growth) + " in " + std::to_string(static_cast<int>(span / 60)) +
           " min after warm-up (allowed " + Mb(allowed) + "), " + Mb(slope) + " an hour fitted, " +
           Mb(lateSlope) + " an hour over the later half (budget " + Mb(rate) + " an hour)";
}

std::optional<std::string> MemoryTrend::Verdict() const {
    // overSince_ is set only after a sample was stored, so testing it first keeps back() from an
    // empty vector.
    if (overSince_ < 0 || after_.back().seconds - overSince_ < budget_.confirmSeconds) return std::nullopt;
    return OverBudget();
}

}  // namespace zd
