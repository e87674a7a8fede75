/*
 * Replays explored steps in a child process and shortens a failing play by trial. For each
 * candidate ShrinkSteps calls ReplayFails, which sets up a fresh folder, writes the text from
 * ReplayScript, starts the command from ReplayCommand through Run and searches the log for the
 * wanted check. Each replay blocks until the child exits, so the limits on count and time govern
 * the cost.
 */
#include "app/explore_replay.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/log.h"

extern char** environ;

namespace zd {
namespace fs = std::filesystem;
namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs the program with `args` (no shell), its output thrown away; the exit code.
int Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // The pointers borrow from `args`, which must outlive the spawn; posix_spawn takes non-const
    // char pointers and needs the closing null.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so args[0] must be a path to the program.
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    // Death by a signal becomes 128 plus its number, so a crash with SIGSEGV (11) gives 139 and
    // counts as a nonzero exit.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

std::string ReplayScript(const std::vector<ExploreStep>& steps, const std::vector<std::string>& header) {
    std::string out;
    for (const std::string& h : header) out += "# " + h + "\n";
    int start = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        out += "# step " + std::to_string(i + 1) + " at frame " + std::to_string(start) + ": " +
               Log::Escape(steps[i].what) + "\n";
        // Each line is copied, so moving its frame leaves the caller's steps as they were.
        for (Json line : steps[i].lines) {
            // After steps of 30 and 45 frames, a line at frame 5 of the third step is written at
            // frame 80. Every line must carry a numeric "frame".
            line["frame"] = start + line["frame"].get<int>();
            out += line.dump() + "\n";
        }
        start += steps[i].frames;
    }
    return out;
}

int ReplayFrames(const std::vector<ExploreStep>& steps, const ReplaySetup& setup) {
    int frames = 0;
    for (const ExploreStep& s : steps) frames += s.frames;
    return frames + setup.tailFrames;
}

std::vector<std::string> ReplayCommand(const ReplaySetup& setup, const std::string& kind, int frames,
                                       const std::string& script, const std::string& dataDir,
                                       const std::string& log) {
    std::vector<std::string> args{setup.program, "--headless", "--explore-check", "--frames",
                                  std::to_string(frames)};
    if (kind != "frame" && kind != "memory") args.push_back("--explore-untimed");
    args.insert(args.end(), setup.options.begin(), setup.options.end());
    args.insert(args.end(), {"--input", script, "--data-dir", dataDir, "--log", log});
    return args;
}

bool ReplayFails(const std::vector<ExploreStep>& steps, const std::string& kind, const ReplaySetup& setup) {
    // Numbers the folders within this process; remove_all below clears what an earlier run may
    // have left under the same number.
    static int counter = 0;
    const fs::path dir = fs::path(setup.workDir) / ("replay-" + std::to_string(++counter));
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir / "data", ec);
    // The replay plays on a copy, so what it saves does not alter the start data for the next one.
    if (!setup.startData.empty())
        fs::copy(setup.startData, dir / "data",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    const std::string script = (dir / "replay.jsonl").string(), log = (dir / "replay.log").string();
    // The temporary stream closes at the end of this statement, so the script is written out
    // before the child opens it.
    std::ofstream(script) << ReplayScript(steps, {});
    const int code =
        Run(ReplayCommand(setup, kind, ReplayFrames(steps, setup), script, (dir / "data").string(), log));
    // Both signs are required: a replay that breaks a different check, or never starts and leaves
    // no log, does not count as this failure.
    const bool failed = code != 0 && ReadText(log).find("check failed [" + kind + "]") != std::string::npos;
    fs::remove_all(dir, ec);
    return failed;
}

std::vector<ExploreStep> ShrinkSteps(std::vector<ExploreStep> steps, const std::string& kind,
                                     const ReplaySetup& setup, int maxReplays, double maxSeconds) {
    int replays = 0;
    const auto start = std::chrono::steady_clock::now();
    // The limits are tested before a replay starts, so the last one may run past maxSeconds.
    auto more = [&] {
        return replays < maxReplays &&
               std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < maxSeconds;
    };
    // What broke is most often in the last steps: first the shortest tail that still fails (a
    // binary search of short replays), then steps dropped from that tail.
    size_t failing = 0, passing = steps.size();  // steps[failing:] fails; steps[passing:] is empty
    // That the whole list fails is taken from the caller, not tested. With 8 steps the last 4 are
    // tried first; if they fail, the last 2 are next, otherwise the last 6. When the limits end
    // the search early, `failing` still marks the shortest tail known to fail.
    while (passing - failing > 1 && more()) {
        const size_t mid = failing + (passing - failing) / 2;
        ++replays;
        if (ReplayFails({steps.begin() + static_cast<long>(mid), steps.end()}, kind, setup))
            failing = mid;
        else
            passing = mid;
    }
    steps.erase(steps.begin(), steps.begin() + static_cast<long>(failing));
    Log::Info("Explore: shrinking: the last " + std::to_string(steps.size()) + " steps fail");
    for (size_t chunk = std::max<size_t>(1, steps.size() / 2); chunk >= 1 && more(); chunk /= 2) {
        // `at` moves on only when a chunk proves needed; after a successful drop the following
        // steps have slid into its place.
        for (size_t at = 0; at < steps.size() && more();) {
            std::vector<ExploreStep> fewer(steps.begin(), steps.begin() + static_cast<long>(at));
            // The last chunk may be short: with 5 steps, chunk 2 and at 4, only the fifth step is
            // dropped.
            fewer.insert(fewer.end(), steps.begin() + static_cast<long>(std::min(steps.size(), at + chunk)),
                         steps.end());
            // An empty play is not worth a replay, so a list that had steps keeps at least one.
            if (fewer.empty()) {
                at += chunk;
                continue;
            }
            ++replays;
            if (ReplayFails(fewer, kind, setup)) {
                steps = std::move(fewer);
                Log::Info("Explore: shrinking: " + std::to_string(steps.size()) + " steps still fail");
            } else {
                at += chunk;
            }
        }
        if (chunk == 1) break;
    }
    return steps;
}

}  // namespace zd
