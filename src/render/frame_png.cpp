/*
 * Hands a fresh capture of the compositor's frame to the PNG writer and turns a failed write into
 * one logged line.
 */
#include "render/frame_png.h"

#include "platform/image.h"
#include "platform/log.h"
#include "render/compositor.h"

namespace zd {

bool SaveFramePng(const Compositor& compositor, const std::string& path) {
    std::string error;
    if (WritePng(path, compositor.Capture(), &error)) return true;
    Log::Error("renderer: cannot save the frame to " + path + ": " + error);
    return false;
}

}  // namespace zd
