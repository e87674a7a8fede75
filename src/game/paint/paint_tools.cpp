/*
 * Clamps a brush value and maps a value's place in a range to a byte.
 */
#include "game/paint/paint_tools.h"

namespace zd {

int PaintTools::ClampBrushInt(int value, int brushSize, int max) {
    if (value < brushSize) return brushSize;
    if (value > max) return max;
    return value;
}

uint8_t PaintTools::LerpByte(uint8_t from, int to, int value) {
    const int64_t f = from, t = to, v = value;
    if (f < t) {
        if (v < f) return 0;
        if (v > t) return 255;
        return static_cast<uint8_t>((v - f) / (t - f));
    }
    // Equal ends must leave here, since the falling branch divides by f - t.
    if (f == t) return 0;
    if (v < t) return 255;
    if (v > f) return 0;
    return static_cast<uint8_t>(255 - (v - t) / (f - t));
}

}  // namespace zd
