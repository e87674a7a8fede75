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
    std::string scene;           // scene file; default: the game's scene
    std::string screenSheetDir;  // headless: write one picture of every panel here, then quit
    bool help = false;
};

/// Parses argv. On a bad option or value returns none and sets *error to a readable message.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error);

/// Options that parse but cannot take effect in a run of `frames` frames (-1: a run without end),
/// one warning text each: a screenshot at or past the last frame.
std::vector<std::string> OptionWarnings(const Options& o, int frames);

/// The usage text printed by --help.
std::string UsageText();

}  // namespace zd
