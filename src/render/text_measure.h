#pragma once
// Text measurement for the ui layer, laid out exactly as the compositor draws text.
#include <string_view>

#include "engine/math.h"

namespace zd {

/// Width and height in pixels of `text` (UTF-8) in `font` ("Comfortaa" when empty, "DejaVu Sans"
/// for missing characters) at pixel size `size`, broken into lines at `maxWidth` when it is above 0.
/// Returns (0, 0) for empty text or a size that is not above 0.
Vector2 MeasureText(std::string_view text, std::string_view font, float size, float maxWidth = 0);

}  // namespace zd
