#pragma once
// A texture: RGBA bytes held in memory, row 0 at the bottom (texture coordinate v = 0), each row
// left to right. Uploading raw data replaces the bytes in one copy; Apply() then bumps `version()`,
// which is how the renderer knows to convert the picture again (once per change, never per frame).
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

    const uint8_t* data() const { return bytes_.data(); }
    size_t byteSize() const { return bytes_.size(); }
    /// Changes each time the bytes are applied; the renderer caches its conversion by it.
    uint64_t version() const { return version_; }
    /// Unique across all textures of the run (a renderer cache key that is never reused).
    uint64_t uid() const { return uid_; }

  private:
    int width_, height_;
    TextureFormat format_;
    bool mipmaps_;
    std::vector<uint8_t> bytes_;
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
