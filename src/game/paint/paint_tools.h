#pragma once
// Two small integer helpers the painter offers to controls (a brush-size slider, a colour ramp).
// None of the painter's own stamps call them.
#include <cstdint>

namespace zd {

class PaintTools {
  public:
    /// brushSize if value < brushSize; else max if value > max; else value (the lower bound is
    /// tested first, so it wins for small values when brushSize > max).
    static int ClampBrushInt(int value, int brushSize, int max);

    /// Where `value` lies between `from` and `to`, as a byte, with integer division truncating
    /// toward zero: rising (from < to) gives 0 below the range, 255 above it and
    /// (value - from) / (to - from) inside it (so 0, or 1 at value == to); falling (from > to) gives
    /// 255 below, 0 above and 255 - (value - to) / (from - to) inside; from == to gives 0. Any int
    /// arguments are safe (the arithmetic is 64-bit).
    static uint8_t LerpByte(uint8_t from, int to, int value);
};

}  // namespace zd
