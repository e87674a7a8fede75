/*
 * Plays the game with seeded random gestures, or only watches a scripted run, and checks its state
 * along the way. NextFrame belongs before a frame and AfterFrame after it: the check on a step's
 * last frame leaves its screen map in map_, and NextFrame chooses the following step from that
 * map. The first failure is kept in failure_ and ends both input and checks. Finish comes last,
 * while the scene still exists, and turns the recorded steps into a full script and a shortened
 * replay.
 */
#include "app/explorer.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "game/core/game_navigation_controller.h"
#include "platform/log.h"
#include "platform/memory_usage.h"
#include "platform/sanitizers.h"
#include "ui/ui_tree.h"

namespace zd {
namespace fs = std::filesystem;
namespace {

constexpr int kCheckEveryFrames = 6;
// Kept a multiple of kCheckEveryFrames, because AfterFrame asks for the full check only when a
// check runs anyway: frame 599 is due for both (599 % 6 = 5, 599 % 600 = 599). A full turn that
// fell between two checks would usually be skipped.
constexpr int kFullCheckEveryFrames = 600;    // the saved file is read back every ten seconds
constexpr int kMemoryLineEveryFrames = 3600;  // a memory line every minute of play

// Empty when there is no controller, so a caller must test before it takes back() as the current
// panel.
std::vector<std::string> StackNames() {
    std::vector<std::string> out;
    if (auto* nav = GameNavigationController::Instance())
        for (GameState s : nav->navigationStack()) out.push_back(ToString(s));
    return out;
}

// "run.log" gives "run.log.steps.jsonl"; with no log path the name becomes "explore.steps.jsonl"
// in the working folder.
std::string Beside(const std::string& log, const std::string& suffix) {
    return (log.empty() ? std::string("explore") : log) + suffix;
}

}  // namespace

// The argument is moved away first, so the other members must read setup_, which has to stay
// declared before them.
Explorer::Explorer(Setup setup)
    : setup_(std::move(setup)),
      rng_(setup_.seed),
      // Under the address sanitizer a frame takes several times as long: frame times would judge
      // the sanitizer, not the game.
      checks_(
          {setup_.settingsPath, setup_.timed && !ZD_ADDRESS_SANITIZER, !setup_.play, setup_.boundedCachesKb}),
      record_(Beside(setup_.logPath, ".steps.jsonl")) {
    Log::Info(std::string("Explore: ") +
              (setup_.play ? "playing with seed " + std::to_string(setup_.seed) : "checking a replay"));
}

// An earlier copy is removed first, so its files cannot mix with this run's. An absent or empty
// data folder leaves no copy at all, which Finish takes to mean that there is no starting data.
// RunGame calls this before it opens the settings file.
void Explorer::SnapshotDataFolder(const std::string& dataDir, const std::string& to) {
    std::error_code ec;
    fs::remove_all(to, ec);
    if (!fs::exists(dataDir, ec) || fs::is_empty(dataDir, ec)) return;
    fs::create_directories(to, ec);
    fs::copy(dataDir, to, fs::copy_options::recursive, ec);
    if (ec) Log::Warning("Explore: the data folder was not copied for replays: " + ec.message());
}

InputFrame Explorer::NextFrame(int frame, int width, int height) {
    if (!setup_.play || failure_) return {};
    if (frame >= stepEnd_) {
        // Frame 0 has no check before it, so the map is read here; later the check on the step's
        // last frame has already read it.
        if (!haveMap_) map_ = ReadExploreMap(UiTree(frame, StackNames()));
        haveMap_ = false;
        // The last question is about the map of the step before, so lastPaths_ may be refilled
        // only after the choice is made.
        ExploreStep step =
            ChooseStep(map_, rng_,
                       {setup_.clockJumps, [this](const std::string& c) { return coverage_.Called(c); },
                        [this](const std::string& p) { return lastPaths_.count(p) > 0; }});
        lastPaths_.clear();
        for (const MapEntry& e : map_.entries) lastPaths_.insert(e.path);
        std::string text, why;
        for (const Json& line : step.lines) text += line.dump() + "\n";
        if (!current_.Parse(text, "explore step", &why))
            Log::Warning("Explore: a step did not parse: " + why);
        stepStart_ = frame;
        stepEnd_ = frame + step.frames;
        Log::Info("Explore: step " + std::to_string(record_.size() + 1) + " at frame " +
                  std::to_string(frame) + ": " + step.what);
        record_.Add(step);
    }
    // A step's script counts from its own frame 0: for a step begun at frame 120, frame 125 reads
    // its frame 5.
    return current_.FrameInput(frame - stepStart_, width, height);
}

void Explorer::RunChecks(int frame, bool full) {
    map_ = ReadExploreMap(UiTree(frame, StackNames()));
    haveMap_ = true;
    if (!map_.stack.empty()) coverage_.SawPanel(map_.stack.back());
    if (auto f = checks_.Check(map_, full)) Fail(std::move(*f), frame);
}

void Explorer::AfterFrame(int frame, double cpuMs, bool windowClosed) {
    if (failure_) return;
    checks_.AfterFrame(frame, cpuMs, windowClosed);
    if (frame % kMemoryLineEveryFrames == kMemoryLineEveryFrames - 1)
        Log::Info("Explore: resident memory at minute " + std::to_string((frame + 1) / 3600) + ": " +
                  std::to_string(checks_.memoryNow()) + " kB, " + std::to_string(checks_.judgedMemoryNow()) +
                  " kB besides the renderer's copies, heap in use " + std::to_string(HeapInUseKilobytes()) +
                  " kB");
    // A step's last frame is checked whatever its number: a step of 30 frames begun at 100 has
    // stepEnd_ 130, so frame 129 is checked and frame 130 chooses from a fresh map.
    const bool stepEnds = setup_.play && frame == stepEnd_ - 1;
    if (stepEnds || frame % kCheckEveryFrames == kCheckEveryFrames - 1)
        RunChecks(frame, frame % kFullCheckEveryFrames == kFullCheckEveryFrames - 1);
}

// The frame may lie well before the present one, as when Finish reports a slow frame. The message
// is logged before f is moved from.
void Explorer::Fail(CheckFailure f, int frame) {
    failedAt_ = frame;
    Log::Error("Explore: check failed [" + f.kind + "] at frame " + std::to_string(frame) + ": " + f.message);
    failure_ = std::move(f);
}

int Explorer::Finish(int frames) {
    if (!failure_) RunChecks(frames, true);
    for (const std::string& line : coverage_.Report()) Log::Info(line);
    Log::Info("Explore: resident memory besides the renderer's copies " +
              std::to_string(checks_.memoryAtWarmup()) + " kB after warm-up, " +
              std::to_string(checks_.judgedMemoryNow()) + " kB at the end (" +
              std::to_string(checks_.memoryNow()) + " kB in all), " +
              std::to_string(static_cast<int64_t>(checks_.memory().SlopeKbPerHour())) +
              " kB an hour fitted after warm-up");
    for (const auto& [load, worst] : checks_.worstFrames())
        Log::Info("Explore: worst frame " + (load.empty() ? std::string("outside loads") : load) + ": " +
                  std::to_string(worst.ms) + " ms at frame " + std::to_string(worst.frame));
    std::error_code ec;
    std::vector<ExploreStep> steps;
    if (setup_.play && (failure_ || !checks_.slowFrames().empty())) steps = record_.Load();
    // A slow frame is not yet a failure, since a busy machine can cause one; it becomes a failure
    // only if a replay is slow again.
    if (!failure_ && !checks_.slowFrames().empty() && setup_.play) {
        const SlowFrame first = checks_.slowFrames().front();
        Log::Info("Explore: " + std::to_string(checks_.slowFrames().size()) +
                  " frames over budget outside loads, the first at frame " + std::to_string(first.frame) +
                  " (" + std::to_string(first.ms) + " ms); replaying to see whether they come back");
        fs::create_directories(setup_.replay.workDir, ec);
        std::vector<ExploreStep> upToIt;
        int at = 0;
        // Takes the steps that begin at or before the slow frame. With steps of 40, 30 and 50
        // frames and a slow frame 60, the first two are kept, because the third begins at 70.
        for (const ExploreStep& s : steps) {
            if (at > first.frame) break;
            upToIt.push_back(s);
            at += s.frames;
        }
        if (ReplayFails(upToIt, "frame", setup_.replay)) {
            Fail({"frame", "frame " + std::to_string(first.frame) + " took " + std::to_string(first.ms) +
                               " ms of CPU outside a named load, and a replay is slow again"},
                 first.frame);
            // What came after the slow frame is dropped, so the written play and the shrinking
            // both end with its step.
            steps = upToIt;
        } else {
            Log::Warning("Explore: the frames over budget did not come back in a replay (a busy machine)");
        }
    }
    // Only a failure needs the starting data. Clearing the path keeps the replay command and the
    // header from naming a folder that is not there.
    if (!failure_ || !fs::exists(setup_.replay.startData, ec)) {
        fs::remove_all(setup_.replay.startData, ec);
        setup_.replay.startData.clear();
    }
    if (!failure_) {
        Log::Info("Explore: no check failed in " + std::to_string(frames) + " frames, " +
                  std::to_string(record_.size()) + " steps");
        return 0;
    }
    // A checked replay reports just its exit code; writing scripts and shrinking belong to the run
    // that played.
    if (!setup_.play) return 3;

    // The play up to the failure, then the fewest steps that still fail the same way.
    const std::string kind = failure_->kind;
    std::vector<std::string> header{"explored play, seed " + std::to_string(setup_.seed) + ", failed [" +
                                        kind + "] at frame " + std::to_string(failedAt_) + ": " +
                                        failure_->message,
                                    "options:"};
    for (const std::string& o : setup_.replay.options) header.back() += " " + o;
    const std::string full = Beside(setup_.logPath, ".explore.jsonl");
    std::ofstream(full) << ReplayScript(steps, header);
    Log::Info("Explore: the play is written to " + full);

    fs::create_directories(setup_.replay.workDir, ec);
    Log::Info("Explore: shrinking " + std::to_string(steps.size()) + " steps");
    std::vector<ExploreStep> shortest = steps;
    // Shrinking compares shorter plays by whether they still fail with this kind, so the whole
    // play must do so first.
    if (ReplayFails(steps, kind, setup_.replay)) {
        shortest = ShrinkSteps(steps, kind, setup_.replay, setup_.maxShrinkReplays, setup_.maxShrinkSeconds);
    } else {
        Log::Warning("Explore: a replay of the play does not fail [" + kind +
                     "]; the replay is the whole play");
    }
    fs::remove_all(setup_.replay.workDir, ec);
    const std::string replay = Beside(setup_.logPath, ".replay.jsonl");
    // Only the first line is replaced; the options line serves both scripts.
    header[0] = "shortest replay found (" + std::to_string(shortest.size()) + " of " +
                std::to_string(steps.size()) + " steps) of seed " + std::to_string(setup_.seed) +
                ", failing [" + kind + "]: " + failure_->message;
    std::string command;
    for (const std::string& a :
         ReplayCommand(setup_.replay, kind, ReplayFrames(shortest, setup_.replay), replay, "DATA_DIR", "LOG"))
        command += (command.empty() ? "" : " ") + a;
    header.push_back("replay: " + command);
    if (!setup_.replay.startData.empty())
        header.push_back("DATA_DIR starts as a copy of " + setup_.replay.startData +
                         " (the saved game it began with)");
    std::ofstream(replay) << ReplayScript(shortest, header);
    Log::Error("Explore: replay of the failure (" + std::to_string(shortest.size()) + " steps): " + replay);
    std::string row = std::to_string(setup_.seed);
    for (const std::string& o : setup_.replay.options) row += " " + o;
    // The frame count is that of the whole run: one broken by the check at frame 899 gives 900.
    Log::Info("Explore: for the seed table: " + row + " --frames " + std::to_string(frames));
    return 3;
}

}  // namespace zd
