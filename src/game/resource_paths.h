#pragma once
// Every picture path the game's code loads, in one table: the fixed paths, and the families the
// screens build from an item number (prefix + number, for each number of the catalog). Code takes its
// paths from here, and a test checks that each one exists after the build.
#include <string>
#include <vector>

namespace zd::resource_paths {

inline constexpr const char* kBlankNail = "NailShapes/NailShape1";
inline constexpr const char* kLock = "Lock";
/// The ring that fills or empties around a control (the grown-up hold, a running reward).
inline constexpr const char* kProgressRing = "ui/progress_ring";
inline constexpr const char* kPlainBackground = "Backgrounds/Background0";
inline constexpr const char* kFirstFinger = "FingerNew/SkinShade1";

/// A family of paths: prefix + n for n from first to last, one per entry of the catalog it shows
/// (by the catalog's name in the shared play state; the lists are made from that catalog, and a test
/// checks that the catalog, this table and the art generator's output agree).
struct Family {
    const char* prefix;
    int first, last;
    const char* catalog;
};

inline constexpr Family kFamilies[] = {
    {"shapeBig/", 0, 11, "nailsDictionary"},
    {"nailDesign/", 0, 43, "nailDesignDictionary"},
    {"SkinShades/", 1, 4, "charactersList"},
    {"handSkin2/", 0, 3, "skinShadesDictionary"},
    {"FingerNew/", 0, 3, "skinShadesDictionary"},
    {"ringsnew/", 0, 39, "RingsDictionary"},
    {"Backgrounds/Background", 0, 38, "backgroundsDictionary"},
    {"half nail/", 0, 38, "halfNailDictionary"},
    {"decore2/", 0, 39, "ButterflyDictionary"},
    {"fruitdecore/", 0, 27, "fruitDictionary"},
    {"decore1/", 0, 69, "gemsDictionary"},
    {"Gems/", 0, 10, "DiamondDictionary"},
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
