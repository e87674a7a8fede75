// A whole round played by --autoplay, headless, from a fresh data folder: every step in order (every
// nail opened, painted and applied, every tab of both screens, undo), one photo in the album whose
// five nails each show what was made for them, and a screenshot of each screen kept for review in
// the build's autoplay_screens folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>

#include "platform/image.h"
#include "platform/sanitizers.h"
#include "run_game.h"
#include "salon_session.h"

using namespace zd::test;

namespace {

namespace fs = std::filesystem;

// Frames of the first round at which each screen is shown (the round is deterministic: fixed steps
// and a fixed seed), kept under build/ for review.
const std::pair<int, const char*> kAutoplayShots[] = {{20, "main_menu"},        {55, "grid"},
                                                      {88, "hand_tap"},         {300, "washing"},
                                                      {1745, "hand_undressed"}, {1940, "hand_dressed"},
                                                      {2050, "studio_painted"}, {2140, "studio_decorated"},
                                                      {2200, "hand_all_five"},  {3000, "studio_fourth_nail"},
                                                      {3380, "photo_step"}};
constexpr int kPhotoMapFrame = 3380;

std::vector<std::string> AutoplaySteps(const std::string& log) {
    std::vector<std::string> out;
    for (const std::string& line : LinesStartingWith(log, "info: Autoplay: ")) out.push_back(line.substr(16));
    return out;
}

TEST(Autoplay, ARoundPlaysItselfAndSavesOneDressedPhoto) {
    const std::string dir = FreshDir("autoplay");
    const fs::path shots = fs::current_path() / "autoplay_screens";
    fs::create_directories(shots);
    std::vector<std::string> args{"--headless", "--autoplay",
                                  "--frames",   "4300",
                                  "--data-dir", dir + "/data",
                                  "--log",      dir + "/log.txt",
                                  "--ui-tree",  std::to_string(kPhotoMapFrame) + ":" + dir + "/photo.json"};
    for (const auto& [frame, name] : kAutoplayShots) {
        args.push_back("--screenshot");
        args.push_back(std::to_string(frame) + ":" + (shots / (std::string(name) + ".png")).string());
    }
    auto run = RunGameBinary(args, dir + "/err.txt");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const std::string log = ReadFile(dir + "/log.txt");

    // Every step of the round, in this order.
    std::vector<std::string> dressing{"grid",         "girl",   "tap",          "soap",
                                      "rub the hand", "shower", "rub the hand", "towel",
                                      "rub the hand", "cream",  "rub the hand", "next",
                                      "shape",        "skin",   "ring",         "ring on a finger",
                                      "background",   "design"};
    // Every nail: its own colour (polish shades and the fine brush by turns), a stroke, and between
    // them a gem grown and turned, a diamond, a tip, a butterfly, a gem taken back, a fruit.
    const std::vector<std::vector<std::string>> nails{
        {"polish", "paint nail 0", "gem", "grow", "turn", "apply to all"},
        {"fine brush", "paint nail 1", "diamond", "apply to this nail"},
        {"polish", "paint nail 2", "tip", "apply to this nail"},
        {"fine brush", "paint nail 3", "butterfly", "gem", "undo", "apply to this nail"},
        {"polish", "paint nail 4", "fruit", "apply to this nail"}};
    for (size_t k = 0; k < nails.size(); ++k) {
        dressing.push_back("open nail " + std::to_string(k));
        dressing.insert(dressing.end(), nails[k].begin(), nails[k].end());
    }
    dressing.insert(dressing.end(), {"next", "camera", "home"});
    const std::vector<std::string> steps = AutoplaySteps(log);
    ASSERT_FALSE(steps.empty()) << log;
    EXPECT_EQ(steps.front(), "round 1");
    size_t at = 0;
    for (const std::string& want : dressing) {
        while (at < steps.size() && steps[at] != want) ++at;
        EXPECT_LT(at, steps.size()) << "step '" << want << "' missing or out of order\n" << log;
    }
    EXPECT_EQ(log.find("no control for it on screen"), std::string::npos) << log;
    // A handler autoplay taps but does not check at start would only show as an error line here.
    EXPECT_EQ(log.find("error: "), std::string::npos) << log;
    EXPECT_NE(log.find("info: Screenshot finished saving"), std::string::npos);

    const fs::path album = fs::path(dir) / "data/Pictures/Orelia Zire Daziv";
    std::vector<fs::path> photos;
    for (const auto& e : fs::directory_iterator(album)) photos.push_back(e.path());
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_EQ(photos[0].filename().string().rfind("Orelia Zire Daziv 2026-01-01_10-00-", 0), 0u) << photos[0];

    zd::Image photo, undressed;
    std::string err;
    ASSERT_TRUE(zd::ReadPng(photos[0].string(), photo, &err)) << err;
    ASSERT_TRUE(zd::ReadPng((shots / "hand_undressed.png").string(), undressed, &err)) << err;
    // Five nails, each showing what was made for it: none is the bare nail, no two are alike.
    const nlohmann::json map = ReadTree(dir + "/photo.json");
    std::vector<std::vector<int>> made, bare;
    for (int k = 0; k < 5; ++k) {
        const nlohmann::json nail = SalonSession::NailOutline(map, k);
        ASSERT_TRUE(nail.is_array()) << "nail " << k;
        made.push_back(SalonSession::NailColours(photo, nail));
        bare.push_back(SalonSession::NailColours(undressed, nail));
    }
    for (int a = 0; a < 5; ++a) {
        EXPECT_GT(SalonSession::MeanDifference(made[a], bare[a]), 8) << "nail " << a << " looks undressed";
        for (int b = a + 1; b < 5; ++b)
            EXPECT_GT(SalonSession::MeanDifference(made[a], made[b]), 6)
                << "nails " << a << " and " << b << " look alike";
    }
}

TEST(Autoplay, MemoryStaysFlatOverTwentyRounds) {
#if ZD_ADDRESS_SANITIZER
    GTEST_SKIP() << "under the address sanitizer the resident size measures its quarantine, not the game";
#endif
    const std::string dir = FreshDir("autoplay_memory");
    auto run = RunGameBinary({"--headless", "--autoplay", "--frames", "72000", "--data-dir", dir + "/data",
                              "--log", dir + "/log.txt"},
                             dir + "/err.txt");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    std::map<int, long> resident;  // kB after each round
    std::istringstream in(ReadFile(dir + "/log.txt"));
    for (std::string line; std::getline(in, line);) {
        int round = 0;
        long kb = 0;
        if (std::sscanf(line.c_str(), "info: Autoplay: resident memory after round %d: %ld kB", &round,
                        &kb) == 2)
            resident[round] = kb;
    }
    ASSERT_TRUE(resident.count(20)) << "fewer than 20 rounds played";
    // The first rounds fill the caches (pictures, glyphs, the allocator's pools); after that a round
    // leaves nothing behind. The growth per round is a line fitted through rounds 6 to 20 by the
    // median of the slopes between every two rounds: a leak tilts every pair alike, while the
    // allocator taking one more frame-sized block (3.6 MB) at some round, which a loaded machine
    // makes happen later, leaves most pairs flat and so does not move the median.
    constexpr int kFirst = 6, kLast = 20;
    std::vector<double> slopes;
    std::string series;
    for (int i = kFirst; i <= kLast; ++i) {
        ASSERT_TRUE(resident.count(i)) << "no memory line after round " << i;
        series += " " + std::to_string(resident[i]);
        for (int j = kFirst; j < i; ++j)
            slopes.push_back(static_cast<double>(resident[i] - resident[j]) / (i - j));
    }
    std::nth_element(slopes.begin(), slopes.begin() + static_cast<long>(slopes.size() / 2), slopes.end());
    const double perRound = slopes[slopes.size() / 2];
    EXPECT_LE(perRound, 512.0) << "resident memory grows by " << perRound << " kB a round; kB after rounds "
                               << kFirst << " to " << kLast << ":" << series;
}

}  // namespace
