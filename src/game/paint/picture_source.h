#pragma once
// How the painter reads a picture: pixel (x, y) as four floats in 0..1, the way the engine's
// texture read returns them, turned into the byte buffers the canvas, the clearing picture, the
// mask, the brush and the pattern are kept in. The component reads its textures; tests and tools
// can wrap a plain RGBA byte array.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/math.h"
#include "engine/texture.h"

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

/// A source over a texture; the texture must outlive the source.
PixelSource SourceOf(const Texture& picture);

/// How a buffer lays out the pixels it reads: row by row from row 0 (pixel (x, y) at
/// (width x y + x) x 4, as the canvas and the brush), or column by column from column 0 (at
/// (height x x + y) x 4, as the pattern).
enum class PixelOrder { Rows, Columns };

/// The width x height pixels of `picture` as R, G, B, A bytes in `order`, each channel the float
/// x 255 truncated (`ChannelToByte`). A non-positive size gives an empty buffer.
std::vector<uint8_t> ReadPictureBytes(const PixelSource& picture, int width, int height, PixelOrder order);

}  // namespace zd::paint
