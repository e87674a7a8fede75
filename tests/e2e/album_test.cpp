// The album, played headless through the real screens: three photos taken at the photo step, the
// album opened from there shows three thumbnails, the first one (the newest) opens big, and deleting
// it asks a grown-up first; only the right answer removes the file. A folder that cannot be an album
// shows an empty album with one log line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "grown_up_check.h"
#include "run_game.h"
#include "step_player.h"
#include "touch_script.h"

using namespace zd::test;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

const std::string kAlbumShots = ShotsFolder("album");

// The photos in an album folder, by name.
std::set<std::string> AlbumPhotos(const std::string& pictures) {
    std::set<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(pictures + "/Orelia Zire Daziv", ec))
        out.insert(e.path().filename().string());
    return out;
}

TEST(Album, ThreePhotosShowNewestFirstAndOneIsDeletedBehindTheCheck) {
    fs::create_directories(kAlbumShots);
    const std::string dir = FreshDir("album");
    StepPlayer p(dir, dir + "/data", dir + "/pictures");
    p.freshPictures = true;
    ASSERT_TRUE(p.TapCall("PlayButton", std::nullopt, 60)) << "the main menu's quick play";
    ASSERT_TRUE(p.TapCall("OnNextButtonClicked", std::nullopt, 80)) << "to the photo step";
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(p.TapCall("CameraBtnClick", std::nullopt, 120)) << "photo " << k;
    ASSERT_TRUE(p.TapCall("PushPanel", std::string("Album"), 40)) << "the photo step's album button";

    const json album = p.TreeNow(JoinPath(kAlbumShots, "1-album.png"));
    EXPECT_EQ(AlbumPhotos(p.pictures()).size(), 3u);
    EXPECT_EQ(album["stack"].back(), "Album");
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(Widget(album, "/Grid/" + std::to_string(k) + "/Frame").is_object(), k < 3) << "cell " << k;
    EXPECT_TRUE(Widget(album, "/Empty").is_null());

    // The newest photo is the first thumbnail: open it, then ask to delete it.
    ASSERT_TRUE(p.TapCall("OnCellClicked", std::string("0"), 30));
    const json big = p.TreeNow(JoinPath(kAlbumShots, "2-photo-big.png"));
    EXPECT_TRUE(Widget(big, "/Big/Photo").is_object());
    ASSERT_TRUE(p.TapCall("OnDeleteClicked", std::nullopt, 20));
    const json check = p.TreeNow();
    const json hold = Widget(check, kCheckHold);
    ASSERT_TRUE(hold.is_object()) << "deleting asks a grown-up first";
    // The check asks for three numbers as words, tapped in order.
    const std::vector<int> asked = AskedNumbers(check);
    ASSERT_EQ(asked.size(), 3u) << Widget(check, kCheckWords)["text"];
    auto h = RectCentre(hold);
    p.script.Press(h->first, h->second, 200);
    p.script.Wait(20);
    const json digits = p.TreeNow();
    const std::set<std::string> before = AlbumPhotos(p.pictures());  // as the run so far leaves them: three
    for (int n : asked) {
        auto digit = RectCentre(Widget(digits, "/Answers/" + std::to_string(n)));
        ASSERT_TRUE(digit) << n;
        p.script.Tap(digit->first, digit->second);
        p.script.Wait(6);
    }
    p.script.Wait(40);
    const json after = p.TreeNow(JoinPath(kAlbumShots, "3-after-delete.png"));

    const std::set<std::string> left = AlbumPhotos(p.pictures());
    ASSERT_EQ(before.size(), 3u);
    ASSERT_EQ(left.size(), 2u);
    // The one deleted is the newest: the one with the highest running number.
    std::string newest;
    int best = -1;
    for (const std::string& name : before) {
        const int n = std::stoi(name.substr(name.rfind('_') + 1));
        if (n > best) best = n, newest = name;
    }
    EXPECT_FALSE(left.count(newest)) << newest;
    EXPECT_TRUE(Widget(after, "/Grid/1/Frame").is_object());
    EXPECT_TRUE(Widget(after, "/Grid/2/Frame").is_null()) << "two thumbnails left";
    const std::string log = ReadFile(dir + "/log.txt");
    EXPECT_NE(log.find("info: Album: deleted " + newest), std::string::npos) << log;
    EXPECT_EQ(log.find("error:"), std::string::npos) << log;
}

// Whatever sits where the album folder should be, the album opens empty, says why once, and nothing
// outside the folder is touched.
TEST(Album, AFolderThatIsNotAnAlbumShowsAnEmptyAlbumWithOneLine) {
    struct Case {
        const char* name;
        std::function<void(const std::string& album, const std::string& outside)> make;
    } cases[] = {
        {"a file", [](const std::string& a, const std::string&) { std::ofstream(a) << "not a folder"; }},
        {"a dangling link",
         [](const std::string& a, const std::string& o) { fs::create_symlink(o + "/gone", a); }},
        {"a link out of the folder",
         [](const std::string& a, const std::string& o) { fs::create_directory_symlink(o, a); }},
    };
    for (const Case& c : cases) {
        const std::string dir = FreshDir(std::string("album-bad-") + c.name);
        const std::string pictures = dir + "/pictures", outside = dir + "/outside";
        fs::create_directories(pictures);
        fs::create_directories(outside);
        std::ofstream(outside + "/Orelia Zire Daziv 2026-01-01_10-00-00_1.png") << "elsewhere";
        c.make(pictures + "/Orelia Zire Daziv", outside);
        TouchScript s;
        s.Tap(1180, 355);  // the main menu's album button
        s.Wait(30);
        s.Save(dir + "/script.jsonl");
        auto run = RunGameBinary(
            {"--headless", "--frames", std::to_string(s.frame + 1), "--data-dir", dir + "/data",
             "--pictures-dir", pictures, "--log", dir + "/log.txt", "--input", dir + "/script.jsonl",
             "--ui-tree", std::to_string(s.frame) + ":" + dir + "/t.json"},
            dir + "/err.txt");
        ASSERT_EQ(run.exitCode, 0) << c.name;
        const json tree = ReadTree(dir + "/t.json");
        EXPECT_EQ(tree["stack"].back(), "Album") << c.name;
        EXPECT_TRUE(Widget(tree, "/Empty").is_object()) << c.name;
        EXPECT_TRUE(Widget(tree, "/Grid/0/Frame").is_null()) << c.name;
        const std::string log = ReadFile(dir + "/log.txt");
        size_t lines = 0;
        for (size_t at = log.find("warning: Album:"); at != std::string::npos;
             at = log.find("warning: Album:", at + 1))
            ++lines;
        EXPECT_EQ(lines, 1u) << c.name << "\n" << log;
        EXPECT_TRUE(fs::exists(outside + "/Orelia Zire Daziv 2026-01-01_10-00-00_1.png")) << c.name;
    }
}

}  // namespace
