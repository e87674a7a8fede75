#pragma once
// The headless input script: JSON lines, one event a line, in design pixels with the origin at the
// top-left (so a point can be read off a screenshot):
//   {"frame": 12, "touches": [{"id": 0, "phase": "began", "x": 640, "y": 360}]}
//   {"frame": 30, "key": "escape"}
//   {"frame": 40, "away": 3600}   (the game goes to the background and its clock jumps an hour)
// A touch line may name what it aims at, with that object's centre when the line was written:
//   {"frame": 50, "touches": [...], "aim": {"path": "Canvas/Menu/Play", "x": 640, "y": 360}}
// Played with an aim finder, the touches from that line until every finger is up move by as much
// as the object has moved since, so a script outlives a change of layout.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/input_frame.h"

namespace zd {

class InputScript {
  public:
    /// Reads the script. A line that does not parse (not JSON, a value of the wrong type, a number
    /// out of range, nesting past 16 levels) is an error naming the file and line; the whole script
    /// is then refused (returns false with *error set, outside text in it escaped and cut short).
    /// Only a regular file of at most 64 MiB is read: a folder, a FIFO or a device is refused.
    bool Load(const std::string& path, std::string* error);
    bool Parse(const std::string& text, const std::string& name, std::string* error);

    /// This frame's input, converted to screen pixels of a screen `width` x `height` pixels (the
    /// design 1280 x 720 scaled to fit).
    InputFrame FrameInput(int frame, int width, int height) const;
    int lastFrame() const { return events_.empty() ? -1 : events_.rbegin()->first; }

    /// Where an object is now (its centre in design pixels, top-left origin), by its path; nothing
    /// when it is not on screen, and the touch then goes where it was written.
    using AimFinder = std::function<std::optional<std::pair<float, float>>(const std::string& path)>;
    void SetAimFinder(AimFinder finder) { finder_ = std::move(finder); }

  private:
    struct Aim {
        std::string path;
        float x = 0, y = 0;
    };
    std::map<int, InputFrame> events_;  // design pixels, top-left origin
    std::map<int, Aim> aims_;
    AimFinder finder_;
    // The offset of the gesture being played; frames are asked for in order.
    mutable float dx_ = 0, dy_ = 0;
};

}  // namespace zd
