#pragma once
// Replays of explored play: the steps written as an input script, replayed in a fresh game with
// the checks on, and shrunk to the fewest steps that still break the same check.
#include <string>
#include <vector>

#include "app/explore_gestures.h"

namespace zd {

struct ReplaySetup {
    std::string program;               // the game binary
    std::vector<std::string> options;  // what the run was started with: seed, clock, adverts
    std::string startData;             // the data folder as the run found it ("" = empty)
    std::string workDir;               // where replays keep their files
    int tailFrames = 900;              // frames played after the last step
};

/// The steps as an input script (frames from 0), after `header` comment lines.
std::string ReplayScript(const std::vector<ExploreStep>& steps, const std::vector<std::string>& header);
/// The frames a replay of `steps` runs.
int ReplayFrames(const std::vector<ExploreStep>& steps, const ReplaySetup& setup);
/// The command line that replays `script` (for the note in the file and the log).
/// `kind` is the check the replay is for: other than the frame and memory checks, the replay runs
/// without their budgets, so a frame slowed by a busy machine does not fail it first.
std::vector<std::string> ReplayCommand(const ReplaySetup& setup, const std::string& kind, int frames,
                                       const std::string& script, const std::string& dataDir,
                                       const std::string& log);

/// Plays `steps` in a fresh game; true when it breaks the check `kind`.
bool ReplayFails(const std::vector<ExploreStep>& steps, const std::string& kind, const ReplaySetup& setup);

/// The shortest run of `steps` found that still breaks `kind`: the shortest failing tail first,
/// then chunks of steps dropped while the failure stays, halving the chunk down to single steps,
/// within `maxReplays` replays and `maxSeconds` of time.
std::vector<ExploreStep> ShrinkSteps(std::vector<ExploreStep> steps, const std::string& kind,
                                     const ReplaySetup& setup, int maxReplays, double maxSeconds);

}  // namespace zd
