#pragma once
// The headless backend: no display, no sound card, no outside world. Frames come at a fixed 60 per
// second of game time from a given local instant, input comes from a script, sound plays silently
// with the same state, and links are only logged ("Would open LINK").
#include <functional>
#include <memory>

#include "platform/headless/headless_links.h"
#include "platform/platform.h"

namespace zd {

/// This frame's input for a screen of `width` x `height` pixels (frames count from 0).
using ScriptedInput = std::function<InputFrame(int frame, int width, int height)>;

/// A window that shows nothing: `width` x `height` pixels, input from `input` (none when empty).
std::unique_ptr<Window> CreateHeadlessWindow(int width, int height, ScriptedInput input);

/// Everything headless, the clock starting at `localStart`.
Platform CreateHeadlessPlatform(DateTime localStart, ScriptedInput input, int width = 1280, int height = 720);

}  // namespace zd
