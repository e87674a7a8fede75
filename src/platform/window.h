#pragma once
// A place to show frames and get input from: a desktop window, or nothing (headless).
#include <cstddef>
#include <cstdint>

#include "platform/input_frame.h"

namespace zd {

/// A rectangle of frame pixels from the top-left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class Window {
  public:
    virtual ~Window() = default;
    /// Collects this frame's input. Touches carry finger ids and phases; on a desktop the left mouse
    /// button also acts as finger 0.
    virtual void Poll(InputFrame& frame) = 0;
    /// Size of the drawable area in pixels.
    virtual int PixelWidth() const = 0;
    virtual int PixelHeight() const = 0;
    /// Shows one frame (top row first, `stride` bytes per row) of the drawable's size. Each pixel is a
    /// native-endian 32-bit word 0xAARRGGBB, the layout the renderer keeps, so no per-frame conversion.
    virtual void Present(const uint8_t* argb, int width, int height, int stride) = 0;
    /// Shows a frame that differs from the one shown last only inside `changed` (`count` rectangles;
    /// none: nothing new, and nothing is sent unless the window lost its picture to the desktop or
    /// a resize). Windows that cannot send parts send the whole frame when anything changed.
    virtual void PresentChanged(const uint8_t* argb, int width, int height, int stride,
                                const PixelRect* /*changed*/, size_t count) {
        if (count > 0) Present(argb, width, height, stride);
    }
    /// Sleeps until input or another event arrives or `seconds` pass; true when an event is
    /// waiting. Returns at once where there is nothing to wait for (headless).
    virtual bool WaitForEvent(double seconds) {
        (void)seconds;
        return false;
    }
};

}  // namespace zd
