#pragma once
// The explorer: a random child playing the game. Each step it reads the screen map (what
// `--ui-tree` writes), picks a gesture by its seed, and after every step the checks run. A broken
// check ends the run with an error line, the play written as an input script beside the log, and
// that script shrunk to the fewest steps that still fail. With `play` off it only checks (a
// replay of a script given by --input).
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/explore_checks.h"
#include "app/explore_coverage.h"
#include "app/explore_gestures.h"
#include "app/explore_record.h"
#include "app/explore_replay.h"
#include "app/input_script.h"
#include "platform/input_frame.h"

namespace zd {

class Explorer {
  public:
    struct Setup {
        bool play = true;          // choose steps (else the input comes from a script)
        unsigned seed = 1;         // the explorer's own choices
        bool clockJumps = false;   // --clock was given: the clock may jump while the game is away
        bool timed = true;         // frame and memory budgets apply
        std::string settingsPath;  // the settings file, read back by the saved-values check
        std::string logPath;       // failures write their scripts beside it
        ReplaySetup replay;        // how a failure is replayed
        std::function<int64_t()> boundedCachesKb;  // see ExploreChecks::Setup
        int maxShrinkReplays = 300;
        double maxShrinkSeconds = 240;
    };
    explicit Explorer(Setup setup);

    /// The touches for frame `frame` (play), in screen pixels of a `width` x `height` screen.
    InputFrame NextFrame(int frame, int width, int height);
    /// After the frame ran: its CPU time, and whether the window asked to close.
    void AfterFrame(int frame, double cpuMs, bool windowClosed);
    bool failed() const { return failure_.has_value(); }
    /// At the end of the run, with the scene still there: the last checks and the report, then on a
    /// failure the replay and its shrinking. The exit code: 0, or 3 for a broken check.
    int Finish(int frames);

    /// Copies the data folder as the run finds it, so a replay starts from the same saved game.
    static void SnapshotDataFolder(const std::string& dataDir, const std::string& to);

  private:
    void Fail(CheckFailure f, int frame);
    void RunChecks(int frame, bool full);

    Setup setup_;
    std::mt19937 rng_;
    ExploreChecks checks_;
    ExploreCoverage coverage_;
    ExploreMap map_;
    bool haveMap_ = false;
    std::set<std::string> lastPaths_;  // what the map showed at the step before
    PlayRecord record_;
    InputScript current_;
    int stepStart_ = 0, stepEnd_ = 0;
    std::optional<CheckFailure> failure_;
    int failedAt_ = -1;
};

}  // namespace zd
