#include "game/paint/brush_settings.h"

#include <string>

#include "game/paint/canvas.h"
#include "platform/log.h"

namespace zd::paint {

bool ResolveLockMask(const BrushSettings& brush, const Canvas& canvas, const uint8_t*& lock) {
    lock = nullptr;
    if (!brush.useLockArea) return true;
    // No mask yet reads as an all-zero mask: with the lock on, nothing is paintable until a
    // stroke start builds one.
    if (brush.lockMaskPixels.empty()) return false;
    if (brush.lockMaskPixels.size() < canvas.ByteSize()) {
        Log::Error("paint: lock mask of " + std::to_string(brush.lockMaskPixels.size()) +
                   " bytes does not fit the " + std::to_string(canvas.width) + " x " +
                   std::to_string(canvas.height) + " canvas; nothing drawn");
        return false;
    }
    lock = brush.lockMaskPixels.data();
    return true;
}

}  // namespace zd::paint
