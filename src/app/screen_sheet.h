#pragma once
// Pictures of every screen for review: each registered panel is shown in turn (popups over the main
// menu), settled for a moment, and written as DIR/NN_State.png; the screen-sheet build target lays
// them out on one contact sheet.
#include <functional>
#include <string>

namespace zd {

class FrameRenderer;

/// Runs `frame` to advance the game one frame. Returns the process exit code: 0 when every picture
/// was written.
int WriteScreenPictures(const std::string& dir, FrameRenderer& renderer, const std::function<void()>& frame);

}  // namespace zd
