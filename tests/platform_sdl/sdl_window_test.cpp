/*
 * Opens real SDL windows on the dummy video driver and checks size, title, presenting, waiting and
 * polling. Tests reach behind the Window interface through SDL itself: they look the window up by
 * id, read its surface to see what was copied, and push events into SDL's queue for Poll or
 * WaitForEvent to find. The fixture sets the driver variable before opening the window and clears
 * the log afterwards, so that log checks count only what a test causes.
 */
#include "platform/sdl/sdl_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/log.h"

namespace zd {
namespace {

// Restores an environment variable when the test ends.
class EnvSetting {
  public:
    // A null `value` unsets the variable for the lifetime of the object. The old value is copied,
    // since the setenv call may invalidate what getenv returned.
    EnvSetting(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvSetting() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Not copied, so the name must outlive this object; string literals do.
    const char* name_;
    std::string old_;
    // Tells a variable that was set to an empty string from one that was not set at all.
    bool had_ = false;
};

class SdlWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetStderr(false);
        Log::Clear();
        std::string error;
        window = CreateSdlWindow(1280, 720, &error);
        ASSERT_NE(window, nullptr) << error;
        Log::Clear();  // the dummy driver has no accelerated renderer, which is logged
    }
    // Set before SetUp opens the window. Declared ahead of `window`, it is also destroyed after
    // it, so the driver setting outlasts the window.
    EnvSetting driver{"SDL_VIDEODRIVER", "dummy"};
    std::unique_ptr<Window> window;
};

TEST_F(SdlWindowTest, OpensAtTheDefaultSizeWithTheGamesTitle) {
    EXPECT_EQ(window->PixelWidth(), 1280);
    EXPECT_EQ(window->PixelHeight(), 720);
    SDL_Window* sdl = SDL_GetWindowFromID(1);
    // SDL does not reuse window ids within a run, so a window opened by a later test has a higher
    // id than 1.
    for (Uint32 id = 2; !sdl && id < 16; ++id) sdl = SDL_GetWindowFromID(id);
    ASSERT_NE(sdl, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(sdl), "Orelia Zire Daziv");
    EXPECT_TRUE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_RESIZABLE);
}

TEST_F(SdlWindowTest, PresentsFramesOfAnySizeAndRefusesBrokenOnes) {
    std::vector<uint8_t> frame(1280 * 720 * 4, 200);
    window->Present(frame.data(), 1280, 720, 1280 * 4);
    window->Present(frame.data(), 640, 360, 1280 * 4);  // a frame from before a resize, with padded rows
    EXPECT_TRUE(Log::Entries().empty());

    window->Present(nullptr, 1280, 720, 1280 * 4);
    // A row of 1280 pixels needs 5120 bytes, so a stride of 100 is refused. The calls around it
    // are refused for null pixels and zero width, giving one log entry each.
    window->Present(frame.data(), 1280, 720, 100);
    window->Present(frame.data(), 0, 720, 0);
    EXPECT_EQ(Log::Entries().size(), 3u);
}

// Gives the window with the lowest id, or null if none is found, so it relies on one window being
// open at a time.
SDL_Window* TheSdlWindow() {
    SDL_Window* sdl = nullptr;
    for (Uint32 id = 1; !sdl && id < 16; ++id) sdl = SDL_GetWindowFromID(id);
    return sdl;
}

// The word the window surface holds at (x, y).
uint32_t Shown(int x, int y) {
    // Assumes four bytes per pixel. Rows are stepped by the surface's pitch, which may exceed the
    // width, and the mask drops the top byte so only colour is compared.
    SDL_Surface* s = SDL_GetWindowSurface(TheSdlWindow());
    return *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4) &
           0xffffff;
}

TEST_F(SdlWindowTest, SendsOnlyTheChangedRectanglesUntilThePictureIsLost) {
    std::vector<uint32_t> a(1280 * 720, 0xff102030), b(1280 * 720, 0xffa0b0c0);
    auto bytes = [](std::vector<uint32_t>& v) { return reinterpret_cast<const uint8_t*>(v.data()); };
    window->Present(bytes(a), 1280, 720, 1280 * 4);
    // Covers x 100 to 119 and y 50 to 59, so x = 99 and y = 60 are the first pixels outside it.
    const PixelRect changed{100, 50, 20, 10};
    // `b` differs from `a` everywhere, so any pixel copied outside the rectangle would show.
    window->PresentChanged(bytes(b), 1280, 720, 1280 * 4, &changed, 1);
    EXPECT_EQ(Shown(105, 55), 0xa0b0c0u);
    EXPECT_EQ(Shown(99, 55), 0x102030u);   // left of the rectangle
    EXPECT_EQ(Shown(105, 60), 0x102030u);  // below it

    // Nothing changed: nothing is copied. After the desktop loses the picture, all of it is.
    window->PresentChanged(bytes(b), 1280, 720, 1280 * 4, nullptr, 0);
    EXPECT_EQ(Shown(0, 0), 0x102030u);
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    ASSERT_EQ(SDL_PushEvent(&exposed), 1);
    InputFrame frame;
    // The window learns of the exposure only by polling; the next call then copies everything
    // despite its empty list.
    window->Poll(frame);
    window->PresentChanged(bytes(b), 1280, 720, 1280 * 4, nullptr, 0);
    EXPECT_EQ(Shown(0, 0), 0xa0b0c0u);
    EXPECT_TRUE(Log::Entries().empty());
}

TEST_F(SdlWindowTest, WaitingEndsWhenAnEventArrivesOrTheTimeIsUp) {
    InputFrame frame;
    window->Poll(frame);  // empties the queue
    EXPECT_FALSE(window->WaitForEvent(0.02));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_AC_BACK;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    EXPECT_TRUE(window->WaitForEvent(10));  // at once, not after ten seconds
    // Waiting leaves the event in the queue, so Poll still delivers the key.
    window->Poll(frame);
    EXPECT_EQ(frame.keysDown, (std::vector<std::string>{"escape"}));
}

TEST_F(SdlWindowTest, PollTurnsQueuedEventsIntoOneFrame) {
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.touchId = 1;
    down.tfinger.fingerId = 5;
    down.tfinger.x = 0.5f;
    down.tfinger.y = 0.25f;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_AC_BACK;
    ASSERT_EQ(SDL_PushEvent(&down), 1);
    ASSERT_EQ(SDL_PushEvent(&key), 1);

    InputFrame frame;
    window->Poll(frame);
    ASSERT_EQ(frame.touches.size(), 1u);
    EXPECT_EQ(frame.touches[0].fingerId, 0);
    EXPECT_EQ(frame.touches[0].phase, TouchPhase::Began);
    // 0.5 * 1280 = 640 across, and (1 - 0.25) * 720 = 540 up from the bottom.
    EXPECT_FLOAT_EQ(frame.touches[0].x, 640);
    EXPECT_FLOAT_EQ(frame.touches[0].y, 540);
    EXPECT_EQ(frame.keysDown, (std::vector<std::string>{"escape"}));

    // Reuses the same frame: the key is cleared, while the finger, never lifted, stays on as
    // stationary.
    window->Poll(frame);
    ASSERT_EQ(frame.touches.size(), 1u);
    EXPECT_EQ(frame.touches[0].phase, TouchPhase::Stationary);
    EXPECT_TRUE(frame.keysDown.empty());
}

TEST(SdlWindowFactory, NoDisplayGivesNoneWithAReason) {
    // Asks for a driver that needs a display, then takes DISPLAY away.
    EnvSetting driver("SDL_VIDEODRIVER", "x11");
    EnvSetting display("DISPLAY", nullptr);
    std::string error;
    EXPECT_EQ(CreateSdlWindow(1280, 720, &error), nullptr);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
}

}  // namespace
}  // namespace zd
