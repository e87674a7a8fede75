#pragma once
// A whole script played in one headless run, with a picture and a map kept at each marked frame
// (under a review folder) or a map at each frame looked at.
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_game.h"
#include "touch_script.h"

namespace zd::test {

/// A script and the frames, by name, at which a picture and a map are kept.
struct MarkedScript {
    TouchScript script;
    std::map<std::string, int> marks;
    void Mark(const std::string& name) { marks[name] = script.frame; }
};

/// What a marked run left: its exit code, its log, and where its pictures and maps are.
struct MarkedRun {
    int exitCode = -1;
    std::string log;
    std::string shots;
    nlohmann::json Map(const std::string& mark) const { return ReadTree(JoinPath(shots, mark + ".json")); }
    std::string Png(const std::string& mark) const { return JoinPath(shots, mark + ".png"); }
};

/// Plays `script` on the data folder `data` (a fresh folder `name` holds its script and log), on the
/// fixed clock and seed, keeping each of `marks` in `shots`.
inline MarkedRun PlayMarked(const std::string& name, const std::string& data, const TouchScript& script,
                            const std::map<std::string, int>& marks, const std::string& shots) {
    const std::string dir = FreshDir(name);
    std::filesystem::create_directories(shots);
    script.Save(dir + "/script.jsonl");
    std::vector<std::string> args =
        HeadlessArgs(script.frame + 5, data, dir + "/log.txt", dir + "/script.jsonl");
    for (const auto& [mark, frame] : marks) AddMark(args, frame, JoinPath(shots, mark));
    MarkedRun run;
    run.exitCode = RunGameBinary(args, dir + "/err.txt").exitCode;
    run.log = ReadFile(dir + "/log.txt");
    run.shots = shots;
    return run;
}

/// Where a run in `dir` writes its screen map of `frame`.
inline std::string LookPath(const std::string& dir, int frame) {
    return dir + "/tree-" + std::to_string(frame) + ".json";
}

/// Plays `script` for `frames` frames on the fixed clock and seed, its input, data and log in `dir`,
/// with a screen map of each of `looks` where LookPath says.
inline GameRun RunWithLooks(const std::string& dir, const TouchScript& script, int frames,
                            const std::vector<int>& looks) {
    script.Save(dir + "/input.jsonl");
    std::vector<std::string> args =
        HeadlessArgs(frames, dir + "/data", dir + "/log.txt", dir + "/input.jsonl");
    for (int f : looks) args.insert(args.end(), {"--ui-tree", std::to_string(f) + ":" + LookPath(dir, f)});
    return RunGameBinary(args, dir + "/err.txt");
}

}  // namespace zd::test
