#pragma once
// Every picture path the game's code loads, in one table: the fixed paths, and the families the
// screens build from an item number (prefix + number, for each number of the catalog). Code takes its
// paths from here, and a test checks that each one exists after the build.
#include <string>
#include <vector>

namespace zd::resource_paths {

inline constexpr const char* kBlankNail = "NailShapes/NailShape1";
inline constexpr const char* kLock = "Lock";
inline constexpr const char* kPlainBackground = "Backgrounds/Background0";
inline constexpr const char* kFirstFinger = "FingerNew/SkinShade1";

/// A family of paths: prefix + n for n from first to last.
struct Family {
    const char* prefix;
    int first, last;
};

inline constexpr Family kFamilies[] = {
    {"shapeBig/", 0, 11},
    {"nailDesign/", 0, 43},
    {"SkinShades/", 1, 4},
    {"handSkin2/", 0, 3},
    {"FingerNew/", 0, 3},
    {"ringsnew/", 0, 39},
    {"Backgrounds/Background", 0, 38},
    {"half nail/", 0, 38},
    {"decore2/", 0, 39},
    {"fruitdecore/", 0, 27},
    {"decore1/", 0, 69},
    {"Gems/", 0, 10},
};

inline constexpr const char* kSingles[] = {kBlankNail, kLock, kPlainBackground, kFirstFinger};

/// Every picture path of the table, expanded.
inline std::vector<std::string> AllPicturePaths() {
    std::vector<std::string> out(std::begin(kSingles), std::end(kSingles));
    for (const Family& f : kFamilies)
        for (int n = f.first; n <= f.last; ++n) out.push_back(f.prefix + std::to_string(n));
    return out;
}

}  // namespace zd::resource_paths
