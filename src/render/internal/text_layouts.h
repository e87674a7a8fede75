#pragma once
// Pango layouts for labels, shared by measuring and drawing so both agree to the pixel. Layouts are
// kept per (text, font, size, wrap width, alignment) so an unchanged label is not shaped again
// each frame.
#include <pango/pangocairo.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "render/draw_list.h"

namespace zd::render_internal {

struct TextKey {
    std::string_view text;
    std::string_view font;
    float size = 0;
    float wrapWidth = 0;  // 0: no wrapping
    TextAlignH align = TextAlignH::Left;
};

/// Glyphs larger than this many pixels are refused: FreeType fails on very large sizes and the
/// failure stays with the font for the rest of the run, which would blank every label after it.
constexpr float kMaxTextPixels = 4096;

class TextLayouts {
  public:
    /// The one set of layouts of the process (labels are measured by the ui and drawn by the
    /// compositor on the main thread).
    static TextLayouts& Shared();

    TextLayouts();
    ~TextLayouts();
    TextLayouts(const TextLayouts&) = delete;
    TextLayouts& operator=(const TextLayouts&) = delete;

    /// The layout for `key` (made now if new), or null for empty text or a size not above 0 or
    /// above kMaxTextPixels (the latter logged when it starts happening).
    /// Its logical size in pixels goes to *width and *height. Valid until the next Get() or EndFrame().
    PangoLayout* Get(const TextKey& key, float* width, float* height);
    /// Ends a frame: drops layouts not used for a while.
    void EndFrame();

    size_t size() const { return layouts_.size(); }
    uint64_t layoutsMade() const { return made_; }

  private:
    struct Entry {
        PangoLayout* layout = nullptr;
        float width = 0, height = 0;
        uint64_t lastFrame = 0;
    };
    void Drop(Entry& e);
    void DropUnusedSince(uint64_t frame);

    PangoFontMap* fontMap_ = nullptr;
    PangoContext* context_ = nullptr;
    std::unordered_map<std::string, Entry> layouts_;
    std::string scratchKey_;
    uint64_t frame_ = 1;
    uint64_t made_ = 0;
    bool refusedThisFrame_ = false, refusedLastFrame_ = false;
};

}  // namespace zd::render_internal
