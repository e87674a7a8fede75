#pragma once
// The painter's canvas as the kernels see it: a view of an RGBA byte buffer (width x height x 4,
// row 0 = bottom row, each row left to right), plus the helpers the component uses to turn a ray
// hit into a canvas pixel and to write single pixels (the fills' `DrawPoint`).
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/math.h"

namespace zd::paint {

/// A canvas pixel (column x, row y; row 0 is the bottom row).
struct CanvasPixel {
    int x = 0;
    int y = 0;
    bool operator==(const CanvasPixel&) const = default;
};

/// A non-owning view of a canvas buffer. Every kernel checks `IsValid()` first and logs an error
/// and changes nothing when the buffer is smaller than the size says.
struct Canvas {
    std::span<uint8_t> pixels;
    int width = 0;
    int height = 0;

    /// Number of bytes a buffer of this size needs (0 for a non-positive size).
    size_t ByteSize() const;
    /// True when the size is positive and the buffer holds at least width x height x 4 bytes.
    bool IsValid() const;
    /// Byte index of pixel (x, y); the caller keeps (x, y) inside the canvas.
    size_t IndexOf(int x, int y) const {
        return (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    }
};

/// Logs "paint: <what>: ..." and returns false when the canvas view is not usable.
bool CheckCanvas(const Canvas& canvas, const char* what);

/// Truncates toward zero like a float-to-int cast, but saturates at the int range and maps NaN to
/// 0, so a wild stroke point can never be undefined behaviour.
int TruncateToInt(float value);

/// The pixel of a canvas point (truncated toward zero), clamped into the canvas. A texture
/// coordinate of exactly 1 gives x == width or y == height, one past the edge; that lands on the
/// last column or row instead. The component uses it for fill and area-lock seeds taken from ray
/// hits, which must read a pixel; stamp centres are not clamped (stamps clip). A canvas of size 0
/// gives (0, 0).
CanvasPixel ClampToCanvas(Vector2 point, int width, int height);
/// The same clamp for a pixel that is already an integer.
CanvasPixel ClampToCanvas(CanvasPixel pixel, int width, int height);

/// Pixel (x, y) = `color`, no blending and no lock test. A pixel outside the canvas is not written
/// (the caller's fault: logged as an error).
void DrawPoint(Canvas canvas, Color32 color, int x, int y);
/// The four bytes from byte index `pixel` = `color` (R, G, B, A). An index that is not the start
/// of a pixel inside the buffer is logged as an error and nothing is written.
void DrawPoint(Canvas canvas, Color32 color, int64_t pixel);

}  // namespace zd::paint
