#pragma once
// The photos of the game's album folder, for the album screen: the files the gallery wrote there
// ("<album> <date>_<number>.png"), newest first. Only the folder's own regular files are listed: the
// folder itself must be a real folder (not a file, not a link), and a link or anything else inside it
// is left out, so nothing outside the folder is ever read through it.
#include <cstdint>
#include <string>
#include <vector>

namespace zd {

struct AlbumPhoto {
    std::string path;  // the file, inside the folder
    std::string name;  // its file name
    int number = 0;    // the gallery's running number
    uint64_t size = 0;
    int64_t modified = 0;  // nanoseconds since the epoch
};

struct AlbumListing {
    std::vector<AlbumPhoto> photos;    // newest first (highest running number, then latest written)
    std::string problem;               // why the folder itself could not be read ("" when it could)
    std::vector<std::string> skipped;  // one reason per file left out
};

/// Lists `folder`'s photos whose names start with `album` + " " and end in ".png".
AlbumListing ListAlbumPhotos(const std::string& folder, const std::string& album);

}  // namespace zd
