#pragma once
// How the brush and pattern readers see a picture: pixel (x, y) as four floats in 0..1, the way
// the engine's texture read returns them. The component passes a lambda over its texture; tests
// and tools can wrap a plain RGBA byte array.
#include <cstdint>
#include <functional>
#include <span>

#include "engine/math.h"

namespace zd::paint {

/// Pixel (x, y) of a picture (row 0 = bottom), channels as floats in 0..1.
using PixelSource = std::function<Color(int x, int y)>;

/// A picture channel as a buffer byte: the float x 255, truncated toward zero. Values outside
/// 0..1 clamp to 0 or 255 and NaN gives 0, so an odd picture cannot make an undefined cast.
/// For every byte b, ChannelToByte(b / 255.0f) == b, so reading a byte picture through floats
/// keeps its bytes.
uint8_t ChannelToByte(float value);

/// A source over an RGBA byte array of width x height (row 0 first), giving byte / 255 per
/// channel like the engine's read. The array must outlive the source; a pixel outside the
/// array reads as transparent black.
PixelSource SourceFromBytes(std::span<const uint8_t> rgba, int width, int height);

}  // namespace zd::paint
