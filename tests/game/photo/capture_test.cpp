// The camera button: flash and buttons on the timeline of a press, the picture taken with neither
// on screen, and each press saved as its own file in the album, off the main loop.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/application.h"
#include "engine/scene.h"
#include "game/game_fixture.h"
#include "game/photo/capture_gallery_screenshot.h"
#include "game/photo/capture_screen_shot.h"
#include "platform/gallery.h"

namespace zd::test {
namespace {

namespace fs = std::filesystem;

class CaptureTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        folder = fs::temp_directory_path() / ("zd-photo-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        Engine& e = Engine::Get();
        e.clock = std::make_unique<ManualClock>(DateTime{2024, 3, 5, 14, 7, 9});
        e.app.gallery = std::make_shared<Gallery>(folder.string(), [this] { return ++number; });
        // The "frame" tells what was on screen when it was taken.
        e.app.captureFrame = [this] {
            Image im;
            im.width = 2;
            im.height = 1;
            im.rgba = {uint8_t(flash->activeSelf() ? 255 : 0),
                       uint8_t(button->activeSelf() ? 255 : 0),
                       0,
                       255,
                       0,
                       0,
                       0,
                       255};
            captures.push_back(frame);
            return im;
        };
        Load(R"({"objects":[{"name":"Photo","components":[{"type":"CaptureScreenShot",
            "fields":{"cameraFlashObject":{"ref":2},"buttons":[{"ref":3}]}}],
          "children":[{"id":2,"name":"Flash","active":false},{"id":3,"name":"Camera"}]}]})");
        photo = Scene::Current().FindObjectOfType<CaptureScreenShot>();
        flash = photo->cameraFlashObject.get();
        button = photo->buttons[0].get();
    }
    void TearDown() override {
        Engine::Get().app = ApplicationState{};
        fs::remove_all(folder);
    }
    void Step() {
        Frames(1);
        ++frame;
    }
    fs::path folder;
    int number = 0;
    int frame = 0;
    std::vector<int> captures;
    CaptureScreenShot* photo = nullptr;
    GameObject* flash = nullptr;
    GameObject* button = nullptr;
};

TEST_F(CaptureTest, TwoPressesATenthApartGiveTwoPicturesWithoutFlashOrButtons) {
    std::vector<std::pair<int, bool>> buttonShown;
    for (; frame < 60;) {
        if (frame == 0 || frame == 6) photo->CameraBtnClick();
        Step();
        buttonShown.emplace_back(frame, button->activeSelf());
    }
    Engine::Get().app.gallery->WaitIdle();
    Frames(2);  // the main loop hears of the finished files
    // Captures in the frames right after 0.2 s and 0.3 s (frames counted from the first press);
    // the buttons come back at 0.35 s, after both captures.
    EXPECT_EQ(captures, (std::vector<int>{12, 18}));
    for (auto [f, shown] : buttonShown) EXPECT_EQ(shown, f >= 21) << "frame " << f;
    EXPECT_FALSE(flash->activeSelf());

    const fs::path album = folder / "Orelia Zire Daziv";
    for (int n : {1, 2}) {
        const fs::path file = album / ("Orelia Zire Daziv 2024-03-05_14-07-09_" + std::to_string(n) + ".png");
        Image im;
        ASSERT_TRUE(ReadPng(file.string(), im)) << file;
        EXPECT_EQ(im.rgba[0], 0) << "no flash in the picture";
        EXPECT_EQ(im.rgba[1], 0) << "no buttons in the picture";
    }
    int finished = 0;
    for (const auto& e : Log::Entries()) finished += e.text == "Screenshot finished saving";
    EXPECT_EQ(finished, 2);
}

TEST_F(CaptureTest, APictureThatCannotBeWrittenIsAWarningAndTheGameGoesOn) {
    fs::create_directories(folder);
    { std::ofstream(folder / "Orelia Zire Daziv") << "not a folder"; }
    photo->CameraBtnClick();
    for (int k = 0; k < 20; ++k) Step();
    Engine::Get().app.gallery->WaitIdle();
    Frames(2);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "The photo was not saved: "));
    EXPECT_FALSE(Log::Contains(LogLevel::Info, "Screenshot finished saving"));
    EXPECT_TRUE(button->activeSelf());
}

TEST_F(CaptureTest, TheBaseNameIsTheLocalDateAndTime) {
    EXPECT_EQ(CaptureGalleryScreenshot::BaseName(), "Orelia Zire Daziv 2024-03-05_14-07-09");
}

}  // namespace
}  // namespace zd::test
