#pragma once
// What must hold after every step of play, explored or replayed. Each broken rule is one failure
// with a kind (the name a replay must fail with again) and a readable message.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/explore_map.h"

namespace zd {

struct CheckFailure {
    std::string kind;  // "unreachable", "log-error", "stack", "gate", "saved", "unlock", "memory", "frame"
    std::string message;
};

/// A frame that took long, by the load it belongs to ("" outside named loads).
struct SlowFrame {
    int frame = 0;
    double ms = 0;
};

class ExploreChecks {
  public:
    struct Setup {
        std::string settingsPath;  // the settings file ("" when kept in memory)
        // Frame and memory budgets (off in sanitizer builds: their speed is not the game's).
        bool enforceTiming = true;
        /// A frame over budget fails at once (a replay); else it is kept, to be confirmed by a
        /// replay at the end (a busy machine slows a frame now and then, a replay does not repeat that).
        bool slowFrameFailsAtOnce = true;
    };
    explicit ExploreChecks(Setup setup);

    /// After each frame: its CPU time, and whether the game was stopped from outside (the window
    /// closed, a signal) rather than quitting by itself.
    void AfterFrame(int frame, double cpuMs, bool windowClosed);
    /// The checks on the screen as `map` shows it; the first broken rule, if any. `full` adds the
    /// costlier checks (the saved file read back).
    std::optional<CheckFailure> Check(const ExploreMap& map, bool full);

    /// Worst frame per named load, and the worst outside them.
    const std::map<std::string, SlowFrame>& worstFrames() const { return worst_; }
    int64_t memoryAtWarmup() const { return warmKb_; }
    /// Frames over budget outside named loads, kept when they do not fail at once.
    const std::vector<SlowFrame>& slowFrames() const { return slow_; }
    int64_t memoryNow() const;
    /// Budget for memory growth after warm-up, kB per hour of play.
    static constexpr int64_t kMemoryBudgetKbPerHour = 16 * 1024;
    /// A screen may show nothing to tap this long while a card or popup closes itself.
    static constexpr double kSelfClosingSeconds = 8;
    static constexpr double kFrameBudgetMs = 16.7;
    static constexpr double kWarmupSeconds = 600;  // every screen seen once, its pictures loaded
    /// A frame that makes this many objects and components is a load (a list of items built).
    static constexpr uint64_t kObjectsMakingALoad = 40;

  private:
    std::optional<CheckFailure> CheckStack(const std::vector<std::string>& stack) const;
    std::optional<CheckFailure> CheckLog();
    std::optional<CheckFailure> CheckLocks();
    std::optional<CheckFailure> CheckMemory();

    Setup setup_;
    double nothingToTapSince_ = -1;
    int passedAnswers_ = 0;
    int linksOpened_ = 0;
    bool quitSeen_ = false;
    std::string lastTop_;
    uint64_t lastId_ = 0;
    std::map<std::string, SlowFrame> worst_;
    std::vector<SlowFrame> slow_;
    bool capturing_ = false;
    std::optional<CheckFailure> pending_;  // found while a frame ran, reported by the next Check
    double playSeconds_ = 0;               // frames played, at 60 a second
    int64_t warmKb_ = -1;
    double warmAt_ = 0;
    std::set<std::string> unlockedForGood_;          // lock keys that read "False"
    std::map<std::string, double> timedUnlockedAt_;  // timed badges unlocked, since when
    int resetsSeen_ = 0;                             // a grown-up's fresh start relocks on purpose
    std::map<std::string, float> timedLength_;       // their countdown length
};

}  // namespace zd
