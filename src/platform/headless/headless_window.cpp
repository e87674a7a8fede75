/*
 * Stands in for a real window with a fixed size and a frame counter that drives the input script.
 */
#include "platform/headless/headless_platform.h"

namespace zd {
namespace {

class HeadlessWindow : public Window {
  public:
    HeadlessWindow(int width, int height, ScriptedInput input)
        : width_(width), height_(height), input_(std::move(input)) {}

    void Poll(InputFrame& frame) override {
        // The script replaces the whole frame; without one the caller's frame is left as it came.
        // The first Poll passes frame 0, and the count moves on in both cases.
        if (input_) frame = input_(frame_, width_, height_);
        ++frame_;
    }
    int PixelWidth() const override { return width_; }
    int PixelHeight() const override { return height_; }
    // Nothing to show on: the renderer keeps the frame for screenshots and captures.
    void Present(const uint8_t*, int, int, int) override {}

  private:
    int width_, height_;
    ScriptedInput input_;
    int frame_ = 0;
};

}  // namespace

std::unique_ptr<Window> CreateHeadlessWindow(int width, int height, ScriptedInput input) {
    return std::make_unique<HeadlessWindow>(width, height, std::move(input));
}

}  // namespace zd
