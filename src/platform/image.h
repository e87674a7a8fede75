#pragma once
// A picture in memory: RGBA bytes, 8 bits per channel, rows stored top row first (file order).
#include <cstdint>
#include <string>
#include <vector>

namespace zd {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, top row first

    bool empty() const { return width <= 0 || height <= 0; }
};

/// Reads a PNG file into RGBA (any PNG colour type is expanded). On failure returns false and
/// sets *error to a readable reason; `out` is left empty. Anything but a regular file (a FIFO, a
/// device, a folder) and files over 64 MiB are refused without reading them whole.
bool ReadPng(const std::string& path, Image& out, std::string* error = nullptr);
/// Only the size of a PNG file, from its header, with the same refusals as ReadPng (not a regular
/// file, not a PNG, a size ReadPng would refuse). The pixels may still turn out broken when read.
bool ReadPngSize(const std::string& path, int& width, int& height, std::string* error = nullptr);
/// The same for a PNG already in memory; `path` only names it in the error.
bool DecodePng(const uint8_t* data, size_t size, const std::string& path, Image& out,
               std::string* error = nullptr);

/// Writes RGBA (top row first) as a PNG. Writes to a temporary file with a random name beside
/// `path` and renames it, so a crash never leaves half a picture; a path that holds anything but a
/// regular file (a link, a device) is refused and left untouched. Returns false (with *error) on
/// failure.
bool WritePng(const std::string& path, const Image& image, std::string* error = nullptr);

/// Encodes RGBA (top row first) as PNG bytes in memory. Returns false (with *error) on failure.
bool EncodePng(const Image& image, std::vector<uint8_t>& out, std::string* error = nullptr);

}  // namespace zd
