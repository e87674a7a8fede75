#pragma once
// A place to show frames and get input from: a desktop window, or nothing (headless).
#include <cstdint>

#include "platform/input_frame.h"

namespace zd {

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
};

}  // namespace zd
