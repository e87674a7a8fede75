// The desktop gallery: files in the album folder with running numbers, written off the calling
// thread, never half-written, never replacing a file, and the pictures folder the desktop names.
#include "platform/gallery.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "test_files.h"

namespace zd::test {
namespace {

namespace fs = std::filesystem;

// A tiny picture, 3 by 2 pixels of four bytes, all 255 except the first red byte. That one byte
// tells two pictures apart after a round trip through a file.
Image Picture(uint8_t red) {
    Image im;
    im.width = 3;
    im.height = 2;
    im.rgba.assign(3 * 2 * 4, 255);
    im.rgba[0] = red;
    return im;
}

GallerySaveResult Finish(Gallery& g, uint64_t ticket) {
    // Saving runs on another thread, so Poll could come too early without this wait. Poll also
    // uses up the ticket, so call Finish once per save.
    g.WaitIdle();
    GallerySaveResult r;
    EXPECT_TRUE(g.Poll(ticket, &r));
    return r;
}

std::vector<std::string> Files(const fs::path& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code, a missing folder gives an empty list instead of an exception. The names
    // are sorted because directory order is unspecified.
    for (const auto& e : fs::directory_iterator(dir, ec)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(GalleryTest, PicturesGoIntoTheAlbumWithRunningNumbers) {
    TempDir dir;
    int number = 6;
    // The gallery asks this counter for the number in the file name, so the two saves get 7 and 8.
    Gallery g(dir.path().string(), [&] { return ++number; });
    int saved = 0;
    g.AddScreenshotSavedListener([&] { ++saved; });
    const uint64_t a = g.Save(Picture(10), "Shot 2026-12-23_10-00-00", "My Album");
    const uint64_t b = g.Save(Picture(20), "Shot 2026-12-23_10-00-00", "My Album");
    const GallerySaveResult ra = Finish(g, a), rb = Finish(g, b);
    ASSERT_TRUE(ra.ok) << ra.error;
    ASSERT_TRUE(rb.ok) << rb.error;
    EXPECT_EQ(saved, 2) << "the listeners run on the thread that polls";
    EXPECT_EQ(Files(dir.path() / "My Album"),
              (std::vector<std::string>{"Shot 2026-12-23_10-00-00_7.png", "Shot 2026-12-23_10-00-00_8.png"}));
    Image back;
    ASSERT_TRUE(ReadPng(rb.path, back));
    EXPECT_EQ(back.rgba, Picture(20).rgba);
    GallerySaveResult again;
    // Poll still returns true for a ticket already reported, so a caller has to look at ok as
    // well.
    EXPECT_TRUE(g.Poll(b, &again));
    EXPECT_FALSE(again.ok) << "a ticket is reported once";
}

TEST(GalleryTest, AFailedSaveLeavesNoFileAndAnExistingFileIsNeverReplaced) {
    TempDir dir;
    Gallery g(dir.path().string(), [] { return 1; });
    // A file where the album folder should be: the folder cannot be made.
    WriteBytes(dir / "Blocked", {1, 2, 3});
    GallerySaveResult r = Finish(g, g.Save(Picture(1), "Shot", "Blocked"));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    // The file in the way must keep its three bytes: a failed save may not clear a place for its
    // folder.
    EXPECT_EQ(ReadBytes(dir / "Blocked"), (std::vector<uint8_t>{1, 2, 3}));

    // Names that would leave the album folder are refused.
    for (const char* album : {"..", "a/b", ""}) {
        r = Finish(g, g.Save(Picture(1), "Shot", album));
        EXPECT_FALSE(r.ok) << "album '" << album << "'";
    }
    EXPECT_FALSE(Finish(g, g.Save(Picture(1), "../Shot", "Album")).ok);
    EXPECT_FALSE(Finish(g, g.Save(Image{}, "Shot", "Album")).ok) << "nothing to encode";
    // This holds whether or not the refused saves made the folder, since Files returns an empty
    // list for a missing one.
    EXPECT_TRUE(Files(dir.path() / "Album").empty()) << "no temporary file is left behind";

    fs::create_directories(dir.path() / "Album");
    WriteBytes(dir / "Album/Shot_1.png", {9});
    r = Finish(g, g.Save(Picture(1), "Shot", "Album"));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(ReadBytes(dir / "Album/Shot_1.png"), (std::vector<uint8_t>{9}));
    // The number is fixed at 1, so Shot_1.png is taken and the new picture gets " (2)" added. It
    // sorts first because a space comes before a dot.
    EXPECT_EQ(Files(dir.path() / "Album"), (std::vector<std::string>{"Shot_1 (2).png", "Shot_1.png"}));
}

TEST(GalleryTest, AnAlbumThatIsALinkIsNotFollowed) {
    TempDir dir;
    fs::create_directories(dir.path() / "elsewhere");
    fs::create_directory_symlink(dir.path() / "elsewhere", dir.path() / "Album");
    Gallery g(dir.path().string(), [] { return 1; });
    const GallerySaveResult r = Finish(g, g.Save(Picture(1), "Shot", "Album"));
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("not followed"), std::string::npos) << r.error;
    // The link's target is checked too, since a picture written through the link would land there.
    EXPECT_TRUE(Files(dir.path() / "elsewhere").empty());
}

TEST(GalleryTest, TheRunningNumberStartsAgainAfterTheLargestWholeNumber) {
    EXPECT_EQ(NextPhotoNumber(0), 1);
    EXPECT_EQ(NextPhotoNumber(41), 42);
    EXPECT_EQ(NextPhotoNumber(2147483646), 2147483647);
    // The largest int goes back to 1 instead of overflowing, and a negative number also leads to
    // 1, so -5 does not give -4.
    EXPECT_EQ(NextPhotoNumber(2147483647), 1);
    EXPECT_EQ(NextPhotoNumber(-5), 1);
}

TEST(GalleryTest, ThePicturesFolderComesFromTheDesktopSettings) {
    TempDir dir;
    fs::create_directories(dir.path() / "config");
    WriteBytes(dir / "config/user-dirs.dirs",
               {'#', '\n', 'X', 'D', 'G', '_', 'P', 'I', 'C', 'T', 'U', 'R', 'E', 'S', '_', 'D', 'I',
                'R', '=',  '"', '$', 'H', 'O', 'M', 'E', '/', 'B', 'i', 'l', 'd', 'e', 'r', '"', '\n'});
    struct Case {
        const char* pictures;
        const char* config;
        const char* want;  // relative to the home folder, or absolute
    };
    // The cases go down the order of precedence: the environment variable, then the entry in the
    // config folder's file, then Pictures under the home folder.
    const Case cases[] = {
        {"/srv/photos", "config", "/srv/photos"},
        {nullptr, "config", "Bilder"},
        {nullptr, "missing", "Pictures"},
    };
    const std::string home = dir / "home";
    const char* realHome = std::getenv("HOME");
    // Copied before the loop, because setenv may invalidate the pointer that getenv returned.
    const std::string savedHome = realHome ? realHome : "";
    for (const Case& c : cases) {
        setenv("HOME", home.c_str(), 1);
        // A null case has to unset the variable, or the value from the case before, or from the
        // user's own desktop, would win.
        c.pictures ? setenv("XDG_PICTURES_DIR", c.pictures, 1) : unsetenv("XDG_PICTURES_DIR");
        setenv("XDG_CONFIG_HOME", (dir / c.config).c_str(), 1);
        const std::string want = c.want[0] == '/' ? c.want : home + "/" + c.want;
        EXPECT_EQ(DefaultPicturesDir(), want) << c.config;
    }
    unsetenv("XDG_PICTURES_DIR");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
}  // namespace zd::test
