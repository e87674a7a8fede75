#pragma once
// The game playing itself: a whole round (grid, girl, tap, the four washing tools, every tab of the
// whole hand, then every nail in turn: opened, painted in a colour of its own with a stroke, given a
// gem, a diamond, a tip, a butterfly or a fruit, the first applied to all five and the others each
// to its own nail, undo used once; next, the camera, home), one round after another. Every control
// is found in the same map `--ui-tree` writes (by the handler it calls, or by its path) and touched
// at the centre of its tap area there, only when the map says a touch there reaches it. Each step
// is logged as "Autoplay: STEP".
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
    void AddNailSteps(int nail);
    /// Taps tab `tab`, then the list item that calls `method` with `item` (or, when that one is
    /// locked, the last on the page).
    std::function<bool()> TabThenItem(const std::string& tab, const std::string& item,
                                      const std::string& method);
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
