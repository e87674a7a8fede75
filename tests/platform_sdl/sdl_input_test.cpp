/*
 * Feeds hand-built SDL events to an SdlInputMapper and compares the InputFrame that comes out,
 * with no window opened. The small builders make one event each, and the fixture's Frame runs one
 * round of BeginFrame, Feed for each event, and EndFrame. The mapper lives as long as the test, so
 * successive Frame calls are successive frames and their order matters: fingers held in one call
 * are still down in the next. Events count y downwards from the top, while expected positions are
 * pixels counted upwards from the bottom.
 */
#include "platform/sdl/sdl_input.h"

#include <gtest/gtest.h>

#include "platform/log.h"

namespace zd {
namespace {

// x and y are fractions of the window, 0 to 1, with 0 at the top left. A finger is known by touch
// device and id together, so tests that omit `touch` keep to one device.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Unlike Finger, x and y are window units, not fractions. `which` names the mouse:
// SDL_TOUCH_MOUSEID there marks an event SDL derived from a touch.
SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event Key(SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

SDL_Event Quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

// One touch entry, written compactly for comparisons.
struct T {
    // The small id the mapper hands out, not SDL's finger id.
    int id;
    TouchPhase phase;
    float x, y;
    // Compares the floats exactly, so an expected position must be the very value the mapper
    // computes.
    bool operator==(const T&) const = default;
};

// Lets a failed comparison print readable entries. The table is indexed by the phase's numeric
// value, so its order must match TouchPhase.
std::ostream& operator<<(std::ostream& os, const T& t) {
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    return os << "{" << t.id << " " << names[static_cast<int>(t.phase)] << " " << t.x << "," << t.y << "}";
}

class SdlInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetStderr(false);
        Log::Clear();
    }

    // A HiDPI window: 640 x 360 window units shown on 1280 x 720 pixels.
    InputFrame Frame(const std::vector<SDL_Event>& events) {
        // The frame is new on each call and only the mapper carries state over, so whatever a
        // later frame knows about held fingers comes from the mapper.
        InputFrame frame;
        frame.keysDown.push_back("left over");  // BeginFrame must clear what the last frame had
        mapper.BeginFrame(frame);
        for (const SDL_Event& e : events) mapper.Feed(e, view, frame);
        mapper.EndFrame(frame);
        return frame;
    }

    // Keeps the order of the frame's entries, so comparing the result checks order as well as
    // content.
    static std::vector<T> Touches(const InputFrame& f) {
        std::vector<T> out;
        for (const TouchPoint& t : f.touches) out.push_back({t.fingerId, t.phase, t.x, t.y});
        return out;
    }

    SdlInputMapper mapper;
    // Two pixels per window unit: a mouse at (100, 50) lands at x = 100 * 2 = 200 and y = 720 - 50
    // * 2 = 620.
    SdlViewGeometry view{640, 360, 1280, 720};
};

using P = TouchPhase;

TEST_F(SdlInputTest, ATouchBeginsMovesStaysAndEndsInPixelsFromTheBottomLeft) {
    // x is 0.25 * 1280 = 320 and y is (1 - 0.25) * 720 = 540. SDL's finger 77 becomes id 0.
    EXPECT_EQ(Touches(Frame({Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f)})),
              (std::vector<T>{{0, P::Began, 320, 540}}));
    EXPECT_EQ(Touches(Frame({})), (std::vector<T>{{0, P::Stationary, 320, 540}}));
    // Several moves in one frame become one entry at the last position.
    EXPECT_EQ(
        Touches(Frame({Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f), Finger(SDL_FINGERMOTION, 77, 0.75f, 0.5f)})),
        (std::vector<T>{{0, P::Moved, 960, 360}}));
    // The end carries the position of the lift itself: y 0.0 is the top edge, which is 720 from
    // the bottom.
    EXPECT_EQ(Touches(Frame({Finger(SDL_FINGERUP, 77, 0.75f, 0.0f)})),
              (std::vector<T>{{0, P::Ended, 960, 720}}));
    // An Ended entry lasts one frame, then the finger is gone.
    EXPECT_TRUE(Frame({}).touches.empty());
    EXPECT_EQ(mapper.FingersDown(), 0);
}

TEST_F(SdlInputTest, FingersTakeTheFirstFreeIdAndKeepItUntilTheyLift) {
    Frame({Finger(SDL_FINGERDOWN, 500, 0.1f, 0.5f), Finger(SDL_FINGERDOWN, 900, 0.9f, 0.5f)});
    // Finger 500 went down first and holds id 0, finger 900 holds id 1. The lift frees id 0 for
    // the next finger without renumbering the other.
    EXPECT_EQ(Touches(Frame({Finger(SDL_FINGERUP, 500, 0.1f, 0.5f)})),
              (std::vector<T>{{0, P::Ended, 128, 360}, {1, P::Stationary, 1152, 360}}));
    // Same finger number on another touch device is another finger.
    EXPECT_EQ(Touches(Frame(
                  {Finger(SDL_FINGERDOWN, 900, 0.5f, 1.0f, 2), Finger(SDL_FINGERMOTION, 900, 0.8f, 0.5f)})),
              (std::vector<T>{{0, P::Began, 640, 0}, {1, P::Moved, 1024, 360}}));
    // A lift we never saw go down is ignored.
    EXPECT_EQ(Touches(Frame({Finger(SDL_FINGERUP, 12345, 0.5f, 0.5f)})),
              (std::vector<T>{{0, P::Stationary, 640, 0}, {1, P::Stationary, 1024, 360}}));
}

TEST_F(SdlInputTest, EachFingerAppearsOnceAFrameWithWhatFollowsItsBeganDeferred) {
    // Down and up within one frame: the end comes next frame, and the id stays taken until then.
    EXPECT_EQ(Touches(Frame({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Finger(SDL_FINGERUP, 1, 0.5f, 0.5f),
                             Finger(SDL_FINGERDOWN, 2, 0.25f, 0.5f)})),
              (std::vector<T>{{0, P::Began, 640, 360}, {1, P::Began, 320, 360}}));
    // The deferred end of finger 1 still occupies id 0 and finger 2 holds id 1, so finger 3 gets
    // id 2. Fingers with news are listed before the stationary one, which is why id 1 comes last.
    EXPECT_EQ(Touches(Frame({Finger(SDL_FINGERDOWN, 3, 0.0f, 0.5f)})),
              (std::vector<T>{{0, P::Ended, 640, 360}, {2, P::Began, 0, 360}, {1, P::Stationary, 320, 360}}));
    // With the end delivered, id 0 is free again. Only the first entry is compared, as the other
    // held fingers follow it.
    EXPECT_EQ(Touches(Frame({Finger(SDL_FINGERDOWN, 4, 1.0f, 0.5f)}))[0], (T{0, P::Began, 1280, 360}));

    // Down and moved within one frame: the Began keeps where it went down, the move comes next.
    mapper = SdlInputMapper{};
    // The press at the top left (0, 0) becomes (0, 720). Both motions collapse into one pending
    // move to (320, 180), which is (640, 360) in pixels and shows up only in the next frame.
    EXPECT_EQ(Touches(Frame({Button(SDL_MOUSEBUTTONDOWN, 0, 0), Motion(320, 0), Motion(320, 180)})),
              (std::vector<T>{{0, P::Began, 0, 720}}));
    EXPECT_EQ(Touches(Frame({})), (std::vector<T>{{0, P::Moved, 640, 360}}));
    EXPECT_EQ(Touches(Frame({})), (std::vector<T>{{0, P::Stationary, 640, 360}}));
}

TEST_F(SdlInputTest, TheLeftMouseButtonIsFingerZeroOnceAndFillsTheMouseState) {
    // The mouse position is that of the last event, the press at (100, 50), not of the earlier
    // motion to (10, 20).
    InputFrame press = Frame({Motion(10, 20), Button(SDL_MOUSEBUTTONDOWN, 100, 50)});
    EXPECT_EQ(Touches(press), (std::vector<T>{{0, P::Began, 200, 620}}));
    EXPECT_TRUE(press.mousePresent);
    EXPECT_EQ(press.mouseX, 200);
    EXPECT_EQ(press.mouseY, 620);
    EXPECT_TRUE(press.mouseDown[0]);
    EXPECT_TRUE(press.mouseHeld[0]);

    // mouseDown marks only the frame of the press, while mouseHeld stays set until the release.
    InputFrame drag = Frame({Motion(110, 50), Motion(120, 60)});
    EXPECT_EQ(Touches(drag), (std::vector<T>{{0, P::Moved, 240, 600}}));
    EXPECT_FALSE(drag.mouseDown[0]);
    EXPECT_TRUE(drag.mouseHeld[0]);

    InputFrame release = Frame({Button(SDL_MOUSEBUTTONUP, 120, 60)});
    EXPECT_EQ(Touches(release), (std::vector<T>{{0, P::Ended, 240, 600}}));
    EXPECT_TRUE(release.mouseUp[0]);
    EXPECT_FALSE(release.mouseHeld[0]);

    // Without the left button: the mouse state only, no finger.
    InputFrame hover = Frame({Motion(0, 0), Button(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_BUTTON_RIGHT)});
    EXPECT_TRUE(hover.touches.empty());
    // Index 1 is the right button, index 0 the left.
    EXPECT_TRUE(hover.mouseDown[1]);
    EXPECT_EQ(hover.mouseX, 0);
    EXPECT_EQ(hover.mouseY, 720);
}

TEST_F(SdlInputTest, InputThatSdlSynthesisedFromAnotherStreamIsIgnored) {
    // A touch, with the mouse events SDL makes up from it.
    InputFrame touch = Frame({Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), Motion(320, 180, SDL_TOUCH_MOUSEID),
                              Button(SDL_MOUSEBUTTONDOWN, 320, 180, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
    EXPECT_EQ(Touches(touch), (std::vector<T>{{0, P::Began, 640, 360}}));
    // Events marked as coming from a touch leave the mouse state alone too, besides adding no
    // second finger.
    EXPECT_FALSE(touch.mousePresent);
    EXPECT_FALSE(touch.mouseDown[0]);
    // Lifts the finger so that the click below finds id 0 free. The frame itself is of no
    // interest.
    Frame({Finger(SDL_FINGERUP, 3, 0.5f, 0.5f),
           Button(SDL_MOUSEBUTTONUP, 320, 180, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});

    // A mouse click, with the touch SDL makes up from it.
    InputFrame click = Frame(
        {Button(SDL_MOUSEBUTTONDOWN, 320, 180), Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)});
    EXPECT_EQ(Touches(click), (std::vector<T>{{0, P::Began, 640, 360}}));
    // The made-up touch must not take an id either, or two fingers would be counted for one click.
    EXPECT_EQ(mapper.FingersDown(), 1);
}

TEST_F(SdlInputTest, KeysArriveByLowercaseNameWithBackAsEscape) {
    // Six events give five names: the repeated "a" is dropped, and both Escape and the Back key
    // arrive as "escape".
    InputFrame f = Frame({Key(SDLK_ESCAPE), Key(SDLK_AC_BACK), Key(SDLK_u), Key(SDLK_a, true),
                          Key(SDLK_SPACE), Key(SDLK_RETURN)});
    EXPECT_EQ(f.keysDown, (std::vector<std::string>{"escape", "escape", "u", "space", "return"}));
}

TEST_F(SdlInputTest, QuitAndLosingFocusAreReportedAndHeldFingersCancelled) {
    EXPECT_TRUE(Frame({Quit()}).quitRequested);
    EXPECT_TRUE(Frame({Window(SDL_WINDOWEVENT_CLOSE)}).quitRequested);

    // The mouse takes the first free id like any finger: the touch holds 0 here, so the mouse
    // press gets 1.
    Frame({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Button(SDL_MOUSEBUTTONDOWN, 0, 0)});
    InputFrame away = Frame({Window(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_TRUE(away.wentToBackground);
    // Each finger is cancelled at its last known position, with no lift event needed from SDL.
    EXPECT_EQ(Touches(away), (std::vector<T>{{0, P::Canceled, 640, 360}, {1, P::Canceled, 0, 720}}));
    EXPECT_FALSE(away.mouseHeld[0]);
    EXPECT_EQ(mapper.FingersDown(), 0);

    InputFrame back = Frame({Window(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_TRUE(back.cameToForeground);
    EXPECT_FALSE(back.wentToBackground);
    // Regaining focus does not bring cancelled fingers back.
    EXPECT_TRUE(back.touches.empty());
}

TEST_F(SdlInputTest, FingersBeyondTheLastIdAreIgnoredWithAWarning) {
    std::vector<SDL_Event> downs;
    // One finger more than there are ids, since the loop includes kMaxFingers itself.
    for (int i = 0; i <= kMaxFingers; ++i) downs.push_back(Finger(SDL_FINGERDOWN, 100 + i, 0.5f, 0.5f));
    InputFrame f = Frame(downs);
    // Stops here on a wrong count, because back() below needs a non-empty list.
    ASSERT_EQ(f.touches.size(), static_cast<size_t>(kMaxFingers));
    EXPECT_EQ(f.touches.back().fingerId, kMaxFingers - 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "fingers down"));
    // The finger that found no room stays unknown, even when it moves or lifts.
    EXPECT_EQ(Frame({Finger(SDL_FINGERUP, 100 + kMaxFingers, 0.5f, 0.5f)}).touches.size(),
              static_cast<size_t>(kMaxFingers));
}

}  // namespace
}  // namespace zd
