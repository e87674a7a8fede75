#pragma once
// Rectangles of widget content, for scroll views and drag limits.
#include "engine/math.h"

namespace zd {

class Transform;

/// The box around every enabled widget on active objects under `content` (and on `content` itself
/// when `includeRoot`), in `relativeTo`'s local units (world units when it is null). False when there
/// is no such widget.
bool RelativeWidgetBounds(const Transform* relativeTo, const Transform* content, bool includeRoot, Rect& out);

/// How far `content` must move to sit within `area` (both in the same units). Content larger than
/// the area moves only as far as needed to cover it edge to edge. Content that fits moves to the
/// area's left and top edges when `alignFitting`, else only as far as needed to be inside.
Vector2 ConstrainOffset(const Rect& content, const Rect& area, bool alignFitting);

}  // namespace zd
