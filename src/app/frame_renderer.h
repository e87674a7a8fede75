#pragma once
// Turns the scene into a frame each time it is asked: the widget tree into a draw list, the draw list
// into pixels. The same frame goes to the window, to screenshots and to gallery captures.
#include <memory>
#include <string>

#include "platform/image.h"
#include "platform/window.h"

namespace zd {

class FrameRenderer {
  public:
    FrameRenderer(int width, int height);
    ~FrameRenderer();
    void Render(int width, int height);
    /// Sends the window what the last Render changed (nothing when it changed nothing).
    void Present(Window& window);
    /// Whether the last Render changed any pixel.
    bool Changed() const;
    /// Writes the last frame as a PNG (logged either way).
    void SaveScreenshot(const std::string& path);
    Image Capture() const;
    /// Lets go of the renderer's copies of pictures not drawn in the last `frames` frames.
    void DropUnused(int frames);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zd
