#pragma once
// A texture: RGBA bytes held in memory, row 0 at the bottom (texture coordinate v = 0), each row
// left to right. Uploading raw data replaces the bytes in one copy; Apply() then bumps `version()`,
// which is how the renderer knows to convert the picture again (once per change, never per frame).
// The bytes can be shared as they are now (SharedPixels) without a copy: a later write to the
// texture makes it a copy of its own first, so what was shared never changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"

namespace zd {

struct Image;

enum class TextureFormat { RGBA32, RGB24 };
enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture {
  public:
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipmaps = false);

    /// A texture made from a picture (rows are flipped so row 0 is the bottom).
    static std::shared_ptr<Texture> FromImage(const Image& image, const std::string& name);
    /// A texture of a PNG file whose size is known (from its header): its pixels are read the first
    /// time anything reads or writes them, so pictures of screens not yet shown take no memory and
    /// no start-up time. A file that then cannot be read is an error line and a transparent picture.
    static std::shared_ptr<Texture> FromPngFile(const std::string& file, int width, int height,
                                                const std::string& name);
    /// The texture as a picture, top row first.
    Image ToImage() const;

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    bool mipmaps() const { return mipmaps_; }

    std::string name;
    /// Resource path it was loaded from ("" for textures made by code).
    std::string resourcePath;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    bool isReadable = true;

    /// Copies `size` bytes of RGBA data (row 0 first). Data of the wrong length is refused with an
    /// error line and the texture keeps its bytes.
    bool LoadRawTextureData(const uint8_t* data, size_t size);
    /// Pixel (x, y) as floats in 0..1 (coordinates are clamped to the texture).
    Color GetPixel(int x, int y) const;
    Color32 GetPixel32(int x, int y) const;
    void SetPixel32(int x, int y, Color32 c);
    /// Copies rows [first, first + count) of `data`, a whole texture's worth of bytes (`size`, row 0
    /// first), leaving the other rows as they are. Data of the wrong length is refused with an
    /// error line; the row range is cut to the texture.
    bool LoadRawTextureRows(const uint8_t* data, size_t size, int first, int count);
    /// Makes the changes visible (bumps the version). Mipmaps are never generated.
    void Apply(bool updateMipmaps = false);
    /// Apply() for changes that touched only rows [first, first + count) (cut to the texture), so
    /// the renderer converts just those rows again.
    void ApplyRows(int first, int count);
    /// The rows that changed between `version` and now, as [*first, *end), when the texture still
    /// knows (the last few applies); false otherwise (treat the whole texture as changed).
    bool ChangedRowsSince(uint64_t version, int* first, int* end) const;

    const uint8_t* data() const { return Bytes().data(); }
    /// The bytes as they are now, kept unchanged for as long as they are held (any thread may read
    /// them); the texture writes to a copy of its own from then on.
    std::shared_ptr<const std::vector<uint8_t>> SharedPixels() const;
    size_t byteSize() const { return static_cast<size_t>(width_) * height_ * 4; }
    /// False while the pixels of a texture made by FromPngFile have not been read yet.
    bool pixelsRead() const { return pendingFile_.empty(); }
    /// Frees the pixels of a texture made by FromPngFile that nothing has written to, to be read
    /// from the file again when next used (the renderer keeps its own copy once converted).
    /// Returns whether they were freed.
    bool ReleasePixels() const;
    /// Changes each time the bytes are applied; the renderer caches its conversion by it.
    uint64_t version() const { return version_; }
    /// Unique across all textures of the run (a renderer cache key that is never reused).
    uint64_t uid() const { return uid_; }

  private:
    int width_, height_;
    TextureFormat format_;
    bool mipmaps_;
    // Read on first use for FromPngFile; every access goes through Bytes(). Never null.
    mutable std::shared_ptr<std::vector<uint8_t>> bytes_;
    mutable std::string pendingFile_;
    mutable std::string sourceFile_;  // the file of FromPngFile, while its pixels are still the file's
    std::vector<uint8_t>& Bytes() const;
    // Writing makes the pixels the texture's own: they can no longer be read back from the file,
    // and bytes shared out are copied first.
    std::vector<uint8_t>& WrittenBytes();
    uint64_t version_ = 1;
    uint64_t uid_;
    // The rows each of the last applies changed: entry v % kRowHistory for version v.
    static constexpr int kRowHistory = 8;
    struct RowRange {
        uint64_t version = 0;
        int first = 0, end = 0;
    };
    RowRange rowHistory_[kRowHistory];
};

using TexturePtr = std::shared_ptr<Texture>;

/// A picture (top row first) of RGBA bytes stored the texture way, bottom row first.
Image ImageFromBottomUpRows(const uint8_t* rgba, int width, int height);

}  // namespace zd
