// What a photo's save shows the child, played headless through the real photo step: a photo that is
// saved shrinks and flies into the album button; one that cannot be saved (the pictures folder is
// a file) shows the picture-only "not saved" instead, and the log says why.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "run_game.h"
#include "step_player.h"
#include "touch_script.h"

using namespace zd::test;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// The frames after the camera tap looked at: the flash, the capture, the save, the whole flight.
constexpr int kLookEvery = 3, kLooks = 60;

TEST(PhotoOutcome, ASavedPhotoFliesIntoTheAlbumAndAFailedOneShowsNotSaved) {
    struct Case {
        const char* name;
        bool folderIsAFile;
    };
    for (const Case c : {Case{"saved", false}, Case{"not-saved", true}}) {
        SCOPED_TRACE(c.name);
        const std::string dir = FreshDir(std::string("photo-") + c.name);
        StepPlayer p(dir, dir + "/data", dir + "/pictures");
        if (c.folderIsAFile) std::ofstream(p.pictures()) << "not a folder";
        ASSERT_TRUE(p.TapCall("PlayButton", std::nullopt, 60)) << "the main menu's quick play";
        ASSERT_TRUE(p.TapCall("OnNextButtonClicked", std::nullopt, 80)) << "to the photo step";
        ASSERT_TRUE(p.TapCall("CameraBtnClick", std::nullopt, 0)) << "the camera";

        std::vector<std::string> looks;
        for (int k = 0; k < kLooks; ++k) {
            const int at = p.script.frame + k * kLookEvery;
            looks.insert(looks.end(), {"--ui-tree", std::to_string(at) + ":" + dir + "/look-" +
                                                        std::to_string(k) + ".json"});
        }
        const GameRun run = p.Run(p.script.frame + kLooks * kLookEvery, looks);
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;

        // Where the album button rests (it is hidden while the camera shoots), then, look by look,
        // the flyer's width and its distance to there, and how far the button grew after it.
        const json last = ReadTree(dir + "/look-" + std::to_string(kLooks - 1) + ".json");
        const json rest = Widget(last, "/Photo/Album");
        ASSERT_TRUE(rest.is_object()) << "the album button is back";
        const auto [ax, ay] = *RectCentre(rest);
        const double restWidth = rest["rect"][2].get<double>();
        std::vector<std::pair<double, double>> flight;
        int notSavedLooks = 0;
        double grown = 0;
        for (int k = 0; k < kLooks; ++k) {
            const json tree = ReadTree(dir + "/look-" + std::to_string(k) + ".json");
            ASSERT_TRUE(tree.is_object()) << "look " << k;
            if (Widget(tree, "/Photo/NotSaved/No").is_object()) ++notSavedLooks;
            const json flyer = Widget(tree, "/Photo/Flyer"), album = Widget(tree, "/Photo/Album");
            if (flyer.is_object()) {
                const auto [fx, fy] = *RectCentre(flyer);
                flight.push_back({flyer["rect"][2].get<double>(), std::hypot(fx - ax, fy - ay)});
            } else if (!flight.empty() && album.is_object()) {
                grown = std::max(grown, album["rect"][2].get<double>() / restWidth);
            }
        }
        const std::string log = ReadFile(dir + "/log.txt");
        const size_t warned = log.find("warning: The photo was not saved: ");
        if (c.folderIsAFile) {
            EXPECT_TRUE(flight.empty()) << "no flight for a photo that was not saved";
            EXPECT_FALSE(fs::exists(p.pictures() + "/Orelia Zire Daziv"));
            EXPECT_GT(notSavedLooks, 0) << "the not-saved picture shows";
            EXPECT_TRUE(Widget(last, "/Photo/NotSaved/No").is_null()) << "for a moment";
            EXPECT_NE(log.find("info: Sound level_failed"), std::string::npos) << log;
            ASSERT_NE(warned, std::string::npos) << log;
            EXPECT_EQ(log.find("warning: The photo was not saved: ", warned + 1), std::string::npos) << log;
        } else {
            EXPECT_EQ(notSavedLooks, 0);
            EXPECT_EQ(warned, std::string::npos) << log;
            ASSERT_GE(flight.size(), 3u) << "the photo flies over several frames";
            // It shrinks on its way and ends on the button, which then takes it in with a bounce.
            for (size_t k = 1; k < flight.size(); ++k) {
                EXPECT_LT(flight[k].first, flight[k - 1].first) << "look " << k << " of the flight";
                EXPECT_LT(flight[k].second, flight[k - 1].second) << "look " << k << " of the flight";
            }
            EXPECT_LT(flight.back().first, restWidth);
            EXPECT_LT(flight.back().second, restWidth / 4);
            EXPECT_GT(grown, 1.1) << "the album button bounces as the photo lands";
            const size_t flies = log.find("info: Sound popup");
            EXPECT_NE(flies, std::string::npos) << log;
            EXPECT_NE(log.find("info: Sound level_success", flies), std::string::npos) << log;
            EXPECT_EQ(std::distance(fs::directory_iterator(p.pictures() + "/Orelia Zire Daziv"), {}), 1);
        }
    }
}

}  // namespace
