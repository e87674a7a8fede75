#pragma once
// Whether resident memory keeps growing over a long play. A cache that fills to its cap (the
// renderer's copies, pictures loaded on first sight) grows for a while and then stays; a leak
// grows as long as the game is played. So the judge looks at the line fitted through the samples
// after a warm-up, over the whole span and over its later half, and only a growth beyond a floor
// for bounded caches that is still going on, and still so a while later, is a failure.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zd {

class MemoryTrend {
  public:
    struct Budget {
        double warmupSeconds = 600;  // every screen seen once, its pictures loaded
        // Measured over hour-long plays, besides the renderer's copies: the fitted growth was
        // 4-10 MB an hour, and single minutes swung up to 13 MB above the warm-up value (a photo
        // encoded, a list built) and came back.
        int64_t kbPerHour = 16 * 1024;   // growth a leak may not reach
        int64_t floorKb = 16 * 1024;     // what bounded caches and swings may add after the warm-up
        double judgeAfterSeconds = 600;  // samples after warm-up needed before a slope means much
        double confirmSeconds = 300;     // a failing verdict must hold this long
    };
    explicit MemoryTrend(Budget budget) : budget_(budget) {}
    MemoryTrend() : MemoryTrend(Budget{}) {}

    /// A sample: seconds of play and the resident size then.
    void Add(double playSeconds, int64_t kb);
    /// A failure message once the growth has been over budget for the confirmation time.
    std::optional<std::string> Verdict() const;
    /// The fitted growth rate after warm-up, kB per hour (0 with too few samples).
    double SlopeKbPerHour() const;
    /// The first sample after warm-up (-1 before it).
    int64_t warmKb() const { return after_.empty() ? -1 : after_.front().kb; }
    const Budget& budget() const { return budget_; }

  private:
    struct Sample {
        double seconds;
        int64_t kb;
    };
    /// Why the samples up to now are over budget, if they are.
    std::optional<std::string> OverBudget() const;

    Budget budget_;
    std::vector<Sample> after_;  // samples after warm-up
    double overSince_ = -1;      // play second since when OverBudget holds
    std::string why_;
};

}  // namespace zd
