#pragma once
// The headless input script: JSON lines, one event a line, in design pixels with the origin at the
// top-left (so a point can be read off a screenshot):
//   {"frame": 12, "touches": [{"id": 0, "phase": "began", "x": 640, "y": 360}]}
//   {"frame": 30, "key": "escape"}
//   {"frame": 40, "away": 3600}   (the game goes to the background and its clock jumps an hour)
#include <map>
#include <string>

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

  private:
    std::map<int, InputFrame> events_;  // design pixels, top-left origin
};

}  // namespace zd
