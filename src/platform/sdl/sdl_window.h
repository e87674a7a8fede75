#pragma once
// The desktop window: SDL2, resizable, HiDPI-aware; frames go to the window surface, only the
// rectangles that changed.
#include <memory>
#include <string>

#include "platform/window.h"

namespace zd {

/// Opens the game's window ("Orelia Zire Daziv", `width` x `height` window units, resizable).
/// Returns none, with the reason in *error, when there is no display to open it on (no DISPLAY,
/// no video driver), so the caller can run headless instead.
std::unique_ptr<Window> CreateSdlWindow(int width = 1280, int height = 720, std::string* error = nullptr);

}  // namespace zd
