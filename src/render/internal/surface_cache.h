#pragma once
// Converted copies of engine textures as cairo surfaces, made once per upload and kept across
// frames. Entries are keyed by the texture's uid and hold it weakly, so a texture that dies leaves
// the cache at the next frame's end.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/texture.h"
#include "render/internal/cairo_handles.h"

namespace zd::render_internal {

struct CacheStats {
    uint64_t conversions = 0;       // texture bytes turned into a surface
    uint64_t rowConversions = 0;    // only the rows that changed turned into the surface again
    uint64_t tintConversions = 0;   // colour-multiplied copies made
    uint64_t scaleConversions = 0;  // resampled copies made
};

/// Packs an 8-bit r, g, b tint; white (0xffffff) means no tint.
constexpr uint32_t kNoTint = 0xffffff;

class SurfaceCache {
  public:
    /// The texture as premultiplied ARGB32 (RGB24 when every pixel is opaque), top row first.
    /// Converted only when the texture is new here or its version changed; null for an empty texture.
    cairo_surface_t* Base(const TexturePtr& texture);
    /// Base() with its colour multiplied by `tint`; made once per (version, tint).
    cairo_surface_t* Tinted(const TexturePtr& texture, uint32_t tint);
    /// Tinted() resampled to w x h with the texture's filter. The copy is made only once the same
    /// size is asked for in three frames in a row (or twice in one frame), or again after a gap of
    /// up to three seconds (a looping tween coming back to it), so a picture passing through sizes
    /// once is not copied every frame; until then this returns null and the caller draws the
    /// picture scaled itself. Copies of at most 64 x 64 pixels are made at once.
    cairo_surface_t* Scaled(const TexturePtr& texture, uint32_t tint, int w, int h);
    /// Tinted() drawn through the linear map `lin` (xx, yx, xy, yy: texture pixels to frame pixels,
    /// for turned or mirrored pictures), with the same stillness rule as Scaled(). The texture's
    /// corner (0, 0) lands at pixel (*originX, *originY) of the copy.
    cairo_surface_t* Transformed(const TexturePtr& texture, uint32_t tint, const float lin[4], int* originX,
                                 int* originY);
    /// Ends a frame: drops dead textures, and every few frames copies that have not been used for a
    /// while, then the least recently used copies and converted pictures while all of them together
    /// are over one memory budget.
    void EndFrame();

    /// Drops every converted picture and copy not asked for in the last `frames` frames: what a
    /// screen that closed held. A picture shown again is converted (and read from its file) again.
    void DropUnused(uint64_t frames);

    /// Whether the texture's converted picture, as it is now, is kept (drawing it reads no pixels).
    bool Holds(const Texture& texture) const;

    size_t size() const { return entries_.size(); }
    /// Bytes of every converted picture and copy kept now.
    size_t KeptBytes() const;
    /// Counts frames (EndFrame moves it on); copies made for stillness compare against it.
    uint64_t frame() const { return frame_; }
    const CacheStats& stats() const { return stats_; }

  private:
    // What a copy is of: a tint, and a size or a turn.
    struct VariantKey {
        uint32_t tint = kNoTint;
        int filter = 0;
        int width = 0, height = 0;    // 0 x 0: a tinted copy at the texture's own size
        float lin[4] = {0, 0, 0, 0};  // all 0: not a transformed copy
        bool operator==(const VariantKey&) const = default;
    };
    struct KeyHash {
        size_t operator()(const VariantKey& k) const;
    };
    struct Variant {
        int originX = 0, originY = 0;
        uint64_t lastFrame = 0;
        int streak = 0;  // frames in a row it was asked for, after the first
        SurfacePtr surface;
    };
    struct Entry {
        std::weak_ptr<const Texture> owner;
        uint64_t version = 0;
        uint64_t lastFrame = 0;  // the last frame the converted picture was asked for
        SurfacePtr base;
        // A particle's sprite has a copy per tint and size of its life, looked up every frame.
        std::unordered_map<VariantKey, Variant, KeyHash> variants;
    };

    Entry* Fresh(const TexturePtr& texture);
    // Converts the whole texture into e.base, made anew when its format changes; false (entry
    // gone, logged) when no surface can be made.
    bool Convert(Entry& e, const TexturePtr& texture);
    Variant& AddVariant(Entry& e, const VariantKey& key);
    // Tinted() for an entry that is fresh already.
    cairo_surface_t* TintedIn(Entry& e, uint32_t tint);
    // The entry's variant for `key` once it has been asked for in three frames in a row or came
    // back to, or at once for a copy of at most 64 x 64 `pixels`; null before.
    Variant* StillVariant(Entry& e, const VariantKey& key, int pixels);
    static size_t Bytes(const Variant& v);
    static size_t BaseBytes(const Entry& e);
    // Frees the least recently used copies and converted pictures (not those drawn in this frame)
    // until `excess` bytes are gone.
    void TrimCopies(size_t excess);
    // Draws `source` into a new w x h copy through `toCopy` (texture pixels to copy pixels).
    SurfacePtr Resample(cairo_surface_t* source, cairo_format_t format, int w, int h,
                        const cairo_matrix_t& toCopy, cairo_filter_t filter, cairo_extend_t extend);

    std::unordered_map<uint64_t, Entry> entries_;
    uint64_t frame_ = 1;
    CacheStats stats_;
};

/// The cairo filter for a texture's filter mode: nearest for point, bilinear otherwise.
cairo_filter_t FilterFor(const Texture& texture);

}  // namespace zd::render_internal
