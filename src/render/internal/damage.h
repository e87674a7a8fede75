#pragma once
// Which parts of the frame changed from one frame to the next, as a few pixel rectangles.
#include <string>
#include <vector>

#include "render/affine.h"
#include "render/internal/pixel_coverage.h"

namespace zd::render_internal {

PixelBox Intersect(const PixelBox& a, const PixelBox& b);
/// The smallest box holding both (an empty box adds nothing).
PixelBox Hull(const PixelBox& a, const PixelBox& b);
bool Overlaps(const PixelBox& a, const PixelBox& b);
/// Frame pixels that the local rectangle (x0, y0)-(x1, y1) mapped through `m` may touch, grown by
/// `margin` pixels for anti-aliased edges and filtering. Far-off corners are held at a distance
/// that no frame reaches, so the box stays an int.
PixelBox BoundsOf(const Affine& m, float x0, float y0, float x1, float y1, int margin);

/// The rectangles to redraw this frame. `looks` and `boxes` describe each command of a frame (see
/// Painter::Resolve); a command whose look or box differs from last frame's at the same place in
/// the list changed its old and new boxes. Where the lists differ in length, everything between
/// their common start and common end changed.
std::vector<PixelBox> Changed(const std::vector<std::string>& oldLooks, const std::vector<PixelBox>& oldBoxes,
                              const std::vector<std::string>& newLooks,
                              const std::vector<PixelBox>& newBoxes);

/// Joins overlapping boxes until none overlap, then the pairs that waste the least area until at
/// most `maxBoxes` are left. The result covers every pixel the input did.
void MergeBoxes(std::vector<PixelBox>& boxes, size_t maxBoxes);

}  // namespace zd::render_internal
