#pragma once
// Plays a touch script step by step: each step looks at the map of the screen the script so far
// leaves. A run is repeatable, so a fresh run from the start reaches the same screen.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "run_game.h"
#include "touch_script.h"

namespace zd::test {

class StepPlayer {
  public:
    /// Runs keep their script, log and maps in `dir` and play on `data`; with `pictures` the game
    /// saves its photos there.
    StepPlayer(std::string dir, std::string data, std::string pictures = "")
        : dir_(std::move(dir)), data_(std::move(data)), pictures_(std::move(pictures)) {}

    TouchScript script;
    /// Whether a fresh run also empties the pictures folder, so photos taken by earlier runs of the
    /// same script do not pile up.
    bool freshPictures = false;

    const std::string& data() const { return data_; }
    const std::string& pictures() const { return pictures_; }

    /// Plays the script for `frames` frames with `extra` options; `fresh` starts on an empty data folder.
    GameRun Run(int frames, const std::vector<std::string>& extra, bool fresh = true) {
        if (fresh) {
            std::filesystem::remove_all(data_);
            if (freshPictures) std::filesystem::remove_all(pictures_);
        }
        script.Save(dir_ + "/script.jsonl");
        std::vector<std::string> args =
            HeadlessArgs(frames, data_, dir_ + "/log.txt", dir_ + "/script.jsonl");
        if (!pictures_.empty()) args.insert(args.end(), {"--pictures-dir", pictures_});
        args.insert(args.end(), extra.begin(), extra.end());
        return RunGameBinary(args, dir_ + "/err.txt");
    }
    /// The map of the screen now, from a fresh start; with `shot`, its picture is written there too.
    nlohmann::json TreeNow(const std::string& shot = "") {
        const std::string tree = dir_ + "/tree.json";
        std::filesystem::remove(tree);
        std::vector<std::string> extra = {"--ui-tree", std::to_string(script.frame) + ":" + tree};
        if (!shot.empty())
            extra.insert(extra.end(), {"--screenshot", std::to_string(script.frame) + ":" + shot});
        Run(script.frame + 1, extra);
        return ReadTree(tree);
    }
    /// Taps the control on the screen now that calls `method` (with `arg`, when given), then waits.
    bool TapCall(const std::string& method, const std::optional<std::string>& arg, int wait) {
        return zd::test::TapCall(script, TreeNow(), method, arg, wait);
    }
    /// Taps the middle of the entry on the screen now whose path ends with `suffix`, then waits.
    bool TapWidget(const std::string& suffix, int wait) {
        const auto c = RectCentre(Widget(TreeNow(), suffix));
        if (!c) return false;
        script.Tap(c->first, c->second);
        script.Wait(wait);
        return true;
    }

  private:
    std::string dir_, data_, pictures_;
};

}  // namespace zd::test
