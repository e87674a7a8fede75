#pragma once
// Screenshots of the compositor's frame.
#include <string>

namespace zd {

class Compositor;

/// Writes the current frame as a PNG (straight RGBA, top row first). Returns false and logs an
/// error line when the file cannot be written.
bool SaveFramePng(const Compositor& compositor, const std::string& path);

}  // namespace zd
