#pragma once
// Pictures a frame needs that are still only a file: read side by side on a few threads before the
// frame is drawn, so a screen that opens with a dozen new pictures (the first one above all) waits
// for the slowest file, not for all of them in turn.
#include <vector>

#include "engine/texture.h"
#include "render/draw_list.h"

namespace zd::render_internal {

class SurfaceCache;

/// The textures of `list` (pictures and masks) whose pixels are unread and that `cache` holds no
/// converted copy of; each once.
std::vector<const Texture*> UnreadPictures(const DrawList& list, const SurfaceCache& cache);

/// Reads the pixels of each texture, on up to `threads` threads (the caller's among them); returns
/// when all are read. A texture whose file cannot be read is logged as when read alone.
void ReadPictures(const std::vector<const Texture*>& textures, unsigned threads);

}  // namespace zd::render_internal
