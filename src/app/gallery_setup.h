#pragma once
// The gallery that writes the game's photos.
#include <memory>
#include <string>

#include "platform/gallery.h"

namespace zd {

/// A gallery in `folder` whose running number is kept in the settings store, so names never
/// repeat across runs.
std::shared_ptr<Gallery> MakeGallery(const std::string& folder);

}  // namespace zd
