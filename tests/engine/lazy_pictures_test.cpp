// Pictures are read from their files when first used, not when loaded: a screen's pictures take
// memory and time only once it is shown. Lists load the small copies the art build made.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/engine.h"
#include "engine/resources.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/test_files.h"

namespace zd {
namespace {

class LazyPicturesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetStderr(false);
        Log::Clear();
        store.SetRoots({dir.path().string()});
    }
    // A w x h picture whose top-left pixel is red and every other one blue.
    void WritePicture(const std::string& path, int w, int h) {
        Image img;
        img.width = w;
        img.height = h;
        img.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
        for (size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i + 2] = img.rgba[i + 3] = 255;
        img.rgba[0] = 255, img.rgba[2] = 0;
        std::filesystem::create_directories(std::filesystem::path(dir / path).parent_path());
        ASSERT_TRUE(WritePng(dir / (path + ".png"), img));
    }
    test::TempDir dir;
    ResourceStore store;
};

TEST_F(LazyPicturesTest, PixelsAreReadAtFirstUseWithTheSizeKnownBefore) {
    WritePicture("pic", 6, 4);
    TexturePtr t = store.LoadTexture("pic");
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->pixelsRead());
    EXPECT_EQ(t->width(), 6);
    EXPECT_EQ(t->height(), 4);
    EXPECT_EQ(t->byteSize(), 6u * 4 * 4);
    EXPECT_FALSE(t->pixelsRead()) << "the size alone reads nothing";
    // Row 0 is the bottom: the file's top-left pixel is texture pixel (0, 3).
    const Color32 topLeft = t->GetPixel32(0, 3), other = t->GetPixel32(0, 0);
    EXPECT_TRUE(t->pixelsRead());
    EXPECT_EQ(topLeft.r, 255);
    EXPECT_EQ(topLeft.b, 0);
    EXPECT_EQ(other.b, 255);
    EXPECT_EQ(t->ToImage().rgba[0], 255);
}

TEST_F(LazyPicturesTest, BrokenFilesAreNoneOrATransparentPictureWithAnErrorLine) {
    // Not a picture at all: refused at load, as before.
    std::ofstream(dir / "text.png") << "hello";
    EXPECT_EQ(store.LoadTexture("text"), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Cannot read picture 'text'"));

    // A good header with broken pixels, or a file changed under the game: an error when first
    // drawn, and a transparent picture of the size it said.
    WritePicture("cut", 8, 8);
    std::filesystem::resize_file(dir / "cut.png", 40);
    WritePicture("changed", 8, 8);
    TexturePtr cut = store.LoadTexture("cut"), changed = store.LoadTexture("changed");
    ASSERT_NE(cut, nullptr);
    ASSERT_NE(changed, nullptr);
    WritePicture("changed", 4, 4);
    Log::Clear();
    EXPECT_EQ(cut->GetPixel32(1, 1).a, 0);
    EXPECT_EQ(changed->GetPixel32(1, 1).a, 0);
    EXPECT_EQ(cut->byteSize(), 8u * 8 * 4);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Cannot read picture 'cut'"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Cannot read picture 'changed': it is now 4 x 4, not 8 x 8"));
}

TEST_F(LazyPicturesTest, ListsLoadTheSmallCopyForTheScreenOrElseThePicture) {
    WritePicture("Backgrounds/Background3", 64, 36);
    WritePicture("list/Backgrounds/Background3", 16, 9);
    WritePicture("list@2x/Backgrounds/Background3", 32, 18);
    WritePicture("Gems/0", 8, 8);
    EXPECT_EQ(store.LoadListPicture("Backgrounds/Background3", false)->width(), 16);
    EXPECT_EQ(store.LoadListPicture("Backgrounds/Background3", true)->width(), 32);
    EXPECT_EQ(store.LoadListPicture("Gems/0", false)->width(), 8) << "no copy: the picture itself";
    EXPECT_EQ(store.LoadListPicture("Backgrounds/Background3", false)->name, "Background3");
    EXPECT_EQ(store.LoadListPicture("nothing/0", false), nullptr);
    EXPECT_FALSE(Log::Contains(LogLevel::Warning, "list/Gems/0")) << "a missing copy is no warning";
}

}  // namespace
}  // namespace zd
