#pragma once
// The game playing itself: a typical round (grid, girl, tap, the four washing tools, a shape, a
// skin, a ring on a finger, a background, a design (chosen first), a nail opened, painted with two fingers, a
// gem added, grown and turned, applied to all five nails, next, the camera, home), one round after another.
// Every touch is made where a control is on screen now: a button is found by the handler it calls, its tap
// area is taken from its collider through the camera, and it must be the control a touch there would reach.
// Each step is logged as "Autoplay: STEP".
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "platform/input_frame.h"

namespace zd {

class Autoplay {
  public:
    Autoplay();
    /// The touches for the coming frame, decided from the scene as the last frame left it.
    InputFrame NextFrame();
    int round() const { return round_; }

  private:
    /// A step starts when its control can be found; it then queues the frames of its gesture.
    struct Step {
        std::string name;
        std::function<bool()> start;
        int patienceFrames = 300;  // give up (with a warning) after this long without the control
    };
    void AddRoundSteps();
    void Tap(Vector2 p, int settleFrames = 12);
    void Hold(Vector2 p, int frames);
    void Stroke(std::vector<std::vector<Vector2>> fingers);
    void Wait(int frames);
    /// Step helpers: tap the button that calls `method` (with `arg`, when given).
    std::function<bool()> TapButton(const std::string& method, std::optional<std::string> arg = std::nullopt,
                                    int settleFrames = 12);
    std::function<bool()> HoldTool(const char* typeName, int frames);
    /// Presses the working washing tool and rubs it over the hand; false while there is none.
    bool RubWithTool();

    std::vector<Step> steps_;
    std::vector<Step> then_;        // steps a running step adds right after itself
    std::optional<size_t> jumpTo_;  // where a running step sends the plan next
    size_t next_ = 0;
    int waited_ = 0;
    int round_ = 0;
    std::deque<InputFrame> queued_;
};

/// Where a touch reaches the tappable button that calls `method` (with `arg` when given): screen
/// pixels, bottom-left origin. None when no such button is on screen and reachable.
std::optional<Vector2> FindButton(const std::string& method, const std::optional<std::string>& arg);
/// The same for the last such button that a touch reaches (of a list: the last one on its page).
std::optional<Vector2> FindLastButton(const std::string& method);

}  // namespace zd
