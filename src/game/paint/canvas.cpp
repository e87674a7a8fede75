/*
 * Checks canvas views, turns float points into pixels inside the canvas, and writes single pixels.
 * Both DrawPoint forms test the view first, then the position, and copy four bytes only when both
 * hold. A Canvas passed by value still refers to the caller's buffer, so the writes land there.
 */
#include "game/paint/canvas.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "platform/log.h"

namespace zd::paint {

size_t Canvas::ByteSize() const {
    if (width <= 0 || height <= 0) return 0;
    // Widened before multiplying, so a large width times height does not overflow int.
    return static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}

bool Canvas::IsValid() const {
    // The size test is needed as well: ByteSize() is 0 for a bad size, which even an empty buffer
    // would satisfy.
    return width > 0 && height > 0 && pixels.size() >= ByteSize();
}

bool CheckCanvas(const Canvas& canvas, const char* what) {
    if (canvas.IsValid()) return true;
    Log::Error(std::string("paint: ") + what + ": canvas of " + std::to_string(canvas.width) + " x " +
               std::to_string(canvas.height) + " with a buffer of " + std::to_string(canvas.pixels.size()) +
               " bytes is not usable; nothing drawn");
    return false;
}

int TruncateToInt(float value) {
    // NaN has to be caught first, since it fails both comparisons below and would reach the cast,
    // which is undefined for it.
    if (std::isnan(value)) return 0;
    // 2^31 is exactly representable; anything at or beyond it saturates.
    constexpr float kLimit = 2147483648.0f;
    if (value >= kLimit) return std::numeric_limits<int>::max();
    if (value <= -kLimit) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

CanvasPixel ClampToCanvas(CanvasPixel pixel, int width, int height) {
    // std::clamp needs its low bound to be no greater than its high one, and a width of 0 would
    // make the high bound -1.
    if (width <= 0 || height <= 0) return {};
    return {std::clamp(pixel.x, 0, width - 1), std::clamp(pixel.y, 0, height - 1)};
}

CanvasPixel ClampToCanvas(Vector2 point, int width, int height) {
    // On a canvas 512 wide, x = 512.0 becomes 512 and then 511, while -0.5 truncates to 0.
    return ClampToCanvas(CanvasPixel{TruncateToInt(point.x), TruncateToInt(point.y)}, width, height);
}

void DrawPoint(Canvas canvas, Color32 color, int x, int y) {
    if (!CheckCanvas(canvas, "DrawPoint")) return;
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) {
        Log::Error("paint: DrawPoint(" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the " +
                   std::to_string(canvas.width) + " x " + std::to_string(canvas.height) + " canvas");
        return;
    }
    std::memcpy(canvas.pixels.data() + canvas.IndexOf(x, y), &color, 4);
}

void DrawPoint(Canvas canvas, Color32 color, int64_t pixel) {
    if (!CheckCanvas(canvas, "DrawPoint")) return;
    // The sign is tested before the cast to unsigned. A 2 x 2 canvas has 16 bytes: index 12 is its
    // last pixel, 14 is not a pixel start, and 16 is past the end.
    if (pixel < 0 || pixel % 4 != 0 || static_cast<uint64_t>(pixel) + 4 > canvas.ByteSize()) {
        Log::Error("paint: DrawPoint byte index " + std::to_string(pixel) + " is not a pixel of the " +
                   std::to_string(canvas.width) + " x " + std::to_string(canvas.height) + " canvas");
        return;
    }
    std::memcpy(canvas.pixels.data() + pixel, &color, 4);
}

}  // namespace zd::paint
