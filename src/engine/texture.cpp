/*
 * Holds a texture's pixels, reads them late from a PNG when asked to, and records which rows
 * changed. Reads reach the pixels through Bytes(), which loads a pending file first; pixel writes
 * go through WrittenBytes(), which also cuts the tie to the file and copies a buffer that is
 * shared out. Writing does not bump the version: the caller follows its writes with Apply or
 * ApplyRows, and ChangedRowsSince then answers from that record.
 */
#include "engine/texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/image.h"
#include "platform/log.h"

namespace zd {
namespace {
// Atomic, so textures made on different threads still get different ids. Counting starts at 1, so
// 0 is not handed out.
std::atomic<uint64_t> nextUid{1};
}

// Negative sizes become 0. The zero fill makes a new texture transparent black, and the buffer
// size is worked out from the members already clamped above it.
Texture::Texture(int width, int height, TextureFormat format, bool mipmaps)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      format_(format),
      mipmaps_(mipmaps),
      bytes_(std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(width_) * height_ * 4, 0)),
      uid_(nextUid++) {}

std::shared_ptr<Texture> Texture::FromImage(const Image& image, const std::string& name) {
    auto t = std::make_shared<Texture>(image.width, image.height);
    t->name = name;
    const size_t row = static_cast<size_t>(image.width) * 4;
    // Turns the rows over: in a picture 3 rows high, texture row 0 is copied from picture row 2.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(t->bytes_->data() + row * y, image.rgba.data() + row * (image.height - 1 - y), row);
    return t;
}

std::shared_ptr<Texture> Texture::FromPngFile(const std::string& file, int width, int height,
                                              const std::string& name) {
    // Made as 0 x 0 so that no pixel buffer is allocated; the real size is set afterwards, and
    // bytes_ stays empty until Bytes() reads the file.
    auto t = std::make_shared<Texture>(0, 0);
    t->width_ = std::max(0, width);
    t->height_ = std::max(0, height);
    t->name = name;
    t->pendingFile_ = file;
    t->sourceFile_ = file;
    return t;
}

// Refuses when there is no file to read back from, or when the pixels are not loaded anyway. A
// fresh empty buffer replaces the old one instead of clearing it, so holders of SharedPixels keep
// their bytes.
bool Texture::ReleasePixels() const {
    if (sourceFile_.empty() || !pendingFile_.empty()) return false;
    bytes_ = std::make_shared<std::vector<uint8_t>>();
    pendingFile_ = sourceFile_;
    return true;
}

std::vector<uint8_t>& Texture::Bytes() const {
    if (pendingFile_.empty()) return *bytes_;
    // Cleared before the read, so a failed file is tried once and not again on each access.
    const std::string file = std::move(pendingFile_);
    pendingFile_.clear();
    Image img;
    std::string err;
    if (!ReadPng(file, img, &err)) {
        Log::Error("Cannot read picture '" + (resourcePath.empty() ? name : resourcePath) + "': " + err);
    } else if (img.width != width_ || img.height != height_) {
        Log::Error("Cannot read picture '" + (resourcePath.empty() ? name : resourcePath) + "': it is now " +
                   std::to_string(img.width) + " x " + std::to_string(img.height) + ", not " +
                   std::to_string(width_) + " x " + std::to_string(height_));
    } else {
        // The texture's rows run bottom first: turn the picture over in place.
        const size_t row = static_cast<size_t>(width_) * 4;
        // Swaps pairs of rows from the outside in. With 5 rows, 0 trades with 4 and 1 with 3, and
        // the middle row stays put.
        for (int y = 0; y < height_ / 2; ++y)
            std::swap_ranges(img.rgba.begin() + row * y, img.rgba.begin() + row * (y + 1),
                             img.rgba.begin() + row * (height_ - 1 - y));
        bytes_ = std::make_shared<std::vector<uint8_t>>(std::move(img.rgba));
        return *bytes_;
    }
    sourceFile_.clear();  // the transparent stand-in stays; the file is not read again
    bytes_ = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(width_) * height_ * 4, 0);
    return *bytes_;
}

std::shared_ptr<const std::vector<uint8_t>> Texture::SharedPixels() const {
    // Called for its effect: it loads pending pixels, so that bytes_ is the full buffer when it is
    // shared.
    Bytes();
    return bytes_;
}

std::vector<uint8_t>& Texture::WrittenBytes() {
    // Once written, the pixels differ from the file, so ReleasePixels must no longer drop them. A
    // pending read still happens, because Bytes() goes by pendingFile_.
    sourceFile_.clear();
    std::vector<uint8_t>& bytes = Bytes();
    if (bytes_.use_count() == 1) {
        // The last other holder let go: what it read is over before this write.
        std::atomic_thread_fence(std::memory_order_acquire);
        return bytes;
    }
    // Someone else still holds the old buffer; they keep it unchanged while the texture goes on
    // with this copy.
    bytes_ = std::make_shared<std::vector<uint8_t>>(bytes);
    return *bytes_;
}

Image ImageFromBottomUpRows(const uint8_t* rgba, int width, int height) {
    Image img;
    img.width = std::max(0, width);
    img.height = std::max(0, height);
    const size_t row = static_cast<size_t>(img.width) * 4;
    img.rgba.resize(row * img.height);
    for (int y = 0; y < img.height; ++y)
        std::memcpy(img.rgba.data() + row * (img.height - 1 - y), rgba + row * y, row);
    return img;
}

Image Texture::ToImage() const {
    return ImageFromBottomUpRows(Bytes().data(), width_, height_);
}

bool Texture::LoadRawTextureData(const uint8_t* data, size_t size) {
    if (size != byteSize()) {
        Log::Error("LoadRawTextureData: " + std::to_string(size) + " bytes given for texture '" + name +
                   "' of " + std::to_string(byteSize()) + " bytes");
        return false;
    }
    if (bytes_.use_count() > 1) {
        // Shared out: the new bytes go straight into a buffer of the texture's own.
        sourceFile_.clear();
        pendingFile_.clear();
        bytes_ = std::make_shared<std::vector<uint8_t>>(data, data + size);
        return true;
    }
    // The size check above guarantees that the copy fits the buffer exactly.
    std::memcpy(WrittenBytes().data(), data, size);
    return true;
}

Color32 Texture::GetPixel32(int x, int y) const {
    if (width_ == 0 || height_ == 0) return {};
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = Bytes().data() + (static_cast<size_t>(y) * width_ + x) * 4;
    // RGB24 pixels still take four bytes in memory, but their alpha always reads as 255, whatever
    // raw data put there.
    return {p[0], p[1], p[2], format_ == TextureFormat::RGB24 ? uint8_t(255) : p[3]};
}

Color Texture::GetPixel(int x, int y) const {
    Color32 c = GetPixel32(x, y);
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

void Texture::SetPixel32(int x, int y, Color32 c) {
    // Unlike GetPixel32, which clamps, a write outside the texture is ignored.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = WrittenBytes().data() + (static_cast<size_t>(y) * width_ + x) * 4;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = format_ == TextureFormat::RGB24 ? 255 : c.a;
}

bool Texture::LoadRawTextureRows(const uint8_t* data, size_t size, int first, int count) {
    if (size != byteSize()) {
        Log::Error("LoadRawTextureRows: " + std::to_string(size) + " bytes given for texture '" + name +
                   "' of " + std::to_string(byteSize()) + " bytes");
        return false;
    }
    const int from = std::clamp(first, 0, height_);
    // Comparing count with the rows left avoids overflow in from + count. With height 10, first 8
    // and count 5, the range becomes [8, 10). A negative count gives an empty range.
    const int to = std::clamp(count > height_ - from ? height_ : from + std::max(0, count), from, height_);
    const size_t row = static_cast<size_t>(width_) * 4;
    if (to > from) std::memcpy(WrittenBytes().data() + row * from, data + row * from, row * (to - from));
    return true;
}

void Texture::Apply(bool) {
    ApplyRows(0, height_);
}

void Texture::ApplyRows(int first, int count) {
    ++version_;
    const int from = std::clamp(first, 0, height_);
    const int to = std::clamp(count > height_ - from ? height_ : from + std::max(0, count), from, height_);
    // A ring of kRowHistory entries: version 10 overwrites the slot of version 2. The stored
    // version lets a reader tell which apply the slot now holds.
    rowHistory_[version_ % kRowHistory] = {version_, from, to};
}

// Gives one span covering all the changes: rows [0, 2) and [8, 10) come back as [0, 10). Asking
// with the current version succeeds with the empty range [0, 0).
bool Texture::ChangedRowsSince(uint64_t version, int* first, int* end) const {
    if (version > version_ || version_ - version >= kRowHistory) return false;
    int lo = height_, hi = 0;
    for (uint64_t v = version + 1; v <= version_; ++v) {
        const RowRange& r = rowHistory_[v % kRowHistory];
        // The slot holds no record of this version, as for version 1, which no apply made.
        if (r.version != v) return false;
        if (r.end > r.first) lo = std::min(lo, r.first), hi = std::max(hi, r.end);
    }
    *first = lo < hi ? lo : 0;
    *end = lo < hi ? hi : 0;
    return true;
}

}  // namespace zd
