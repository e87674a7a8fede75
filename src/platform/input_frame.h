#pragma once
// What the window (or the headless script) reports for one frame of input.
// Positions are screen pixels, origin bottom-left, y up.
#include <string>
#include <vector>

namespace zd {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct TouchPoint {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    float x = 0, y = 0;
};

struct InputFrame {
    /// Each finger once per frame: those with news in event order, then those held still. A finger
    /// that went down and up within one frame shows Began in it and Ended in the next.
    std::vector<TouchPoint> touches;
    bool mousePresent = false;  // a mouse position is known this frame
    float mouseX = 0, mouseY = 0;
    bool mouseDown[3] = {false, false, false};  // went down this frame
    bool mouseUp[3] = {false, false, false};    // went up this frame
    bool mouseHeld[3] = {false, false, false};  // held at the end of this frame
    std::vector<std::string> keysDown;          // key names that went down: "escape", "u", "a", ...
    bool quitRequested = false;                 // window closed
    bool wentToBackground = false;
    bool cameToForeground = false;
    double awaySeconds = 0;  // scripted: the game was in the background this long (its clock jumps)
};

}  // namespace zd
