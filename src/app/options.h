#pragma once
// Command-line options of the game.
#include <optional>
#include <string>
#include <vector>

namespace zd {

struct ScreenshotRequest {
    int frame = 0;
    std::string path;
};

struct Options {
    bool headless = false;
    int frames = -1;  // headless: frames to run (-1: the default round length)
    std::string inputFile;
    std::string clock;  // local wall clock at frame 0, "YYYY-MM-DDTHH:MM:SS"
    std::string dataDir;
    std::string logFile;
    unsigned seed = 1;
    std::vector<ScreenshotRequest> screenshots;
    /// --ui-tree FRAME:PATH: the map of active widgets after that frame (same shape as a screenshot).
    std::vector<ScreenshotRequest> uiTrees;
    /// --ui-tree-every FRAMES:PATH: the map after every FRAMES-th frame, each replacing the last
    /// (frame 0: none), for a test that watches a game in a window.
    ScreenshotRequest uiTreeEvery;
    std::string scene;           // scene file; default: the game's scene
    std::string screenSheetDir;  // headless: write one picture of every panel here, then quit
    bool help = false;
    // Photos: the folder that holds the album folder (default: the desktop's pictures folder, or
    // DATA_DIR/Pictures for a headless run given --data-dir).
    std::string picturesDir;
    // Plays whole rounds by itself, with touches made from where the controls are on screen.
    bool autoplay = false;
    // A random child plays (--explore SEED) and the game is checked after every step; with
    // --explore-check the checks run on a scripted replay.
    bool explore = false;
    unsigned exploreSeed = 1;
    bool exploreCheck = false;
    bool exploreUntimed = false;  // --explore-untimed: no frame or memory budget (replays of other checks)

    // Adverts: "available", "unavailable" or "slow" (loaded a few seconds after each request).
    std::string ads = "available";
};

/// Parses argv. On a bad option or value returns none and sets *error to a readable message.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error);

/// Options that parse but cannot take effect in a run of `frames` frames (-1: a run without end),
/// one warning text each: a screenshot at or past the last frame.
std::vector<std::string> OptionWarnings(const Options& o, int frames);

/// Where photos go: --pictures-dir when given; else DATA_DIR/Pictures for a headless run given
/// --data-dir (so test rounds never write into the user's pictures); else the desktop's pictures
/// folder, or `dataDir`/Pictures when there is none.
std::string PicturesFolder(const Options& o, bool headless, const std::string& dataDir);

/// The usage text printed by --help.
std::string UsageText();

}  // namespace zd
