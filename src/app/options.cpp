/*
 * Turns the command line into an Options value and answers two questions about the result.
 * ParseOptions walks the arguments once from left to right, taking a value from the next argument
 * where an option needs one, and stops at the first error. OptionWarnings and PicturesFolder then
 * work on the parsed options together with facts known only at run time, such as the real number
 * of frames and the data folder in use.
 */
#include "app/options.h"

#include <charconv>

#include "platform/clock.h"
#include "platform/gallery.h"
#include "platform/house_ads.h"
#include "platform/log.h"

namespace zd {
namespace {

// The whole text must be the number: "12x", " 12", "+12" and the empty string all fail, as does a
// value that overflows long long. `out` may already hold the parsed number when the range check
// fails, so callers use it only after true.
bool ParseInt(const std::string& text, long long lo, long long hi, long long& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && out >= lo && out <= hi;
}

}  // namespace

// Written by hand, separately from the chain of comparisons in ParseOptions, so a new option has
// to be added in both places.
std::string UsageText() {
    return "usage: zire-daziv [--headless] [--frames N] [--input FILE] [--screenshot FRAME:PATH]...\n"
           "                  [--clock YYYY-MM-DDTHH:MM:SS] [--data-dir DIR] [--log FILE] [--seed N]\n"
           "                  [--scene FILE] [--screen-sheet DIR] [--ui-tree FRAME:PATH]...\n"
           "                  [--ui-tree-every FRAMES:PATH]\n"
           "                  [--pictures-dir DIR] [--autoplay] [--ads available|unavailable|slow]\n"
           "                  [--explore SEED] [--explore-check] [--explore-untimed]\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error) {
    Options o;
    auto fail = [&](const std::string& why) -> std::optional<Options> {
        if (error) *error = why;
        return std::nullopt;
    };
    // Values are quoted back escaped and cut short: they may hold anything a shell can pass.
    auto quote = [](const std::string& text) { return "'" + Log::Excerpt(text) + "'"; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Advances the loop index past the value, so the loop does not read it as an option. The
        // next argument is taken whatever it looks like: "--log --headless" logs to a file called
        // "--headless". At the end of the arguments it returns false and leaves `out` alone.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        // FRAME:PATH, FRAME from `least` on (--screenshot, --ui-tree, --ui-tree-every): what is
        // wrong with it, or nothing.
        auto frameAndPath = [&](ScreenshotRequest& out, long long least, const char* example) -> std::string {
            if (!value(v)) return a + " needs FRAME:PATH";
            // Splits at the first colon, so the path may contain more of them: "30:a:b.png" is
            // frame 30 and path "a:b.png". An empty path is refused here, and an empty frame fails
            // in ParseInt.
            const auto colon = v.find(':');
            if (colon == std::string::npos || colon + 1 >= v.size() ||
                !ParseInt(v.substr(0, colon), least, 100000000, n))
                return a + ": " + quote(v) + " is not FRAME:PATH (for example " + example + ")";
            out = {static_cast<int>(n), v.substr(colon + 1)};
            return "";
        };
        // Repeating an option keeps the last value, except for --screenshot and --ui-tree, which
        // collect every request. --help only sets a flag, so a bad option after it is still an
        // error.
        if (a == "--headless")
            o.headless = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--frames") {
            if (!value(v)) return fail("--frames needs a number");
            if (!ParseInt(v, 0, 100000000, n))
                return fail("--frames: " + quote(v) + " is not a whole number of frames");
            o.frames = static_cast<int>(n);
        } else if (a == "--seed") {
            if (!value(v)) return fail("--seed needs a number");
            // The upper bound is the largest 32-bit unsigned value, so the cast below loses
            // nothing.
            if (!ParseInt(v, 0, 4294967295LL, n))
                return fail("--seed: " + quote(v) + " is not a whole number");
            o.seed = static_cast<unsigned>(n);
        } else if (a == "--input") {
            if (!value(o.inputFile)) return fail("--input needs a file");
        } else if (a == "--clock") {
            if (!value(o.clock)) return fail("--clock needs a date and time");
            // Parsed only to reject bad text early; dt is dropped and Options keeps the string.
            DateTime dt;
            if (!ParseIsoDateTime(o.clock, dt))
                return fail("--clock: " + quote(o.clock) +
                            " is not a date and time like 2026-12-23T10:00:00");
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return fail("--data-dir needs a folder");
        } else if (a == "--log") {
            if (!value(o.logFile)) return fail("--log needs a file");
        } else if (a == "--scene") {
            if (!value(o.scene)) return fail("--scene needs a file");
        } else if (a == "--pictures-dir") {
            // An empty value is refused because PicturesFolder reads an empty picturesDir as "not
            // given".
            if (!value(o.picturesDir) || o.picturesDir.empty()) return fail("--pictures-dir needs a folder");
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--explore") {
            if (!value(v)) return fail("--explore needs a seed");
            if (!ParseInt(v, 0, 4294967295LL, n))
                return fail("--explore: " + quote(v) + " is not a whole number");
            // A separate flag is needed because no seed value can mean "off": 0 is accepted and 1
            // is the default.
            o.explore = true;
            o.exploreSeed = static_cast<unsigned>(n);
        } else if (a == "--explore-check") {
            o.exploreCheck = true;
        } else if (a == "--explore-untimed") {
            o.exploreUntimed = true;
        } else if (a == "--screen-sheet") {
            if (!value(o.screenSheetDir)) return fail("--screen-sheet needs a folder");
            // Implies --headless, whether or not that option is given as well.
            o.headless = true;
        } else if (a == "--ads") {
            if (!value(o.ads)) return fail("--ads needs available, unavailable or slow");
            if (!ParseAdAvailability(o.ads))
                return fail("--ads: " + quote(o.ads) + " is not available, unavailable or slow");
        } else if (a == "--screenshot") {
            ScreenshotRequest r;
            if (auto why = frameAndPath(r, 0, "30:/tmp/menu.png"); !why.empty()) return fail(why);
            o.screenshots.push_back(r);
        } else if (a == "--ui-tree") {
            ScreenshotRequest r;
            if (auto why = frameAndPath(r, 0, "30:/tmp/menu.json"); !why.empty()) return fail(why);
            o.uiTrees.push_back(r);
        } else if (a == "--ui-tree-every") {
            // The interval starts at 1, since a frame of 0 is the default that stands for no
            // periodic map.
            if (auto why = frameAndPath(o.uiTreeEvery, 1, "3:/tmp/screen.json"); !why.empty())
                return fail(why);
        } else {
            return fail("unknown option " + quote(a));
        }
    }
    return o;
}

std::vector<std::string> OptionWarnings(const Options& o, int frames) {
    std::vector<std::string> warnings;
    // A run without end reaches every frame, so there is nothing to warn about.
    if (frames < 0) return warnings;
    // Frames count from 0: in a run of 300 frames a request for 299 is met and one for 300 gets
    // the warning.
    for (const ScreenshotRequest& s : o.screenshots)
        if (s.frame >= frames)
            warnings.push_back("--screenshot " + std::to_string(s.frame) + ":" + Log::Excerpt(s.path) +
                               " is never taken: the run ends after " + std::to_string(frames) +
                               " frames (0 to " + std::to_string(frames - 1) + ")");
    return warnings;
}

// o.dataDir is what the user typed and may be empty, while `dataDir` is the folder handed in by
// the caller. Only the typed one redirects a headless run: "--data-dir /tmp/t" gives
// "/tmp/t/Pictures". A headless run without it goes on to the desktop's folder.
std::string PicturesFolder(const Options& o, bool headless, const std::string& dataDir) {
    if (!o.picturesDir.empty()) return o.picturesDir;
    if (headless && !o.dataDir.empty()) return o.dataDir + "/Pictures";
    std::string desktop = DefaultPicturesDir();
    return desktop.empty() ? dataDir + "/Pictures" : desktop;
}

}  // namespace zd
