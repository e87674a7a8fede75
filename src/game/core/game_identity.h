#pragma once
// The game's own identifier, as the stores and the device know it (the engine names no app).
#include <string_view>

namespace zd {

inline constexpr std::string_view kGameIdentifier = "com.orelia.zirezaviv";

/// The settings key of the photos' running number: photo names never repeat, even after a reset.
inline constexpr const char* kPhotoNumberKey = "GalleryPictureNumber";

/// The album folder, under the pictures folder, that the game's photos go into.
inline constexpr const char* kAlbumFolder = "Orelia Zire Daziv";

}  // namespace zd
