#pragma once
// Input state for the current frame: touches with finger ids and phases, the mouse and keys.
// Positions are screen pixels with the origin at the bottom-left, y up. The back key arrives as
// "escape".
#include <string>
#include <vector>

#include "engine/math.h"
#include "platform/input_frame.h"

namespace zd {

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

struct InputState {
    std::vector<Touch> touches;
    Vector2 mousePosition;
    bool mouseDown[3] = {}, mouseHeld[3] = {}, mouseUp[3] = {};
    std::vector<std::string> keysDown;
    std::vector<Vector2> lastTouchPositions = std::vector<Vector2>(32);

    /// Takes this frame's input from the platform.
    void BeginFrame(const InputFrame& frame);
};

class Input {
  public:
    static int touchCount();
    /// Touch i of this frame (i from 0 to touchCount()-1); an out-of-range index logs and returns a
    /// cancelled touch.
    static Touch GetTouch(int index);
    static bool GetKeyDown(const std::string& key);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
};

}  // namespace zd
