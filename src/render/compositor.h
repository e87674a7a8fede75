#pragma once
// Draws a DrawList into one RGBA frame. The frame is kept between frames, and each frame only the
// regions where something changed are drawn again (over what the last frame left); a frame where
// nothing changed draws nothing. Everything else worth keeping is kept too: textures are converted
// once per upload, labels are laid out once, and what stays still is drawn from ready copies:
// - a picture drawn at its own size without turning lands on whole pixels (a plain copy);
// - a picture shown at the same size, turn, tint and alpha as last frame is drawn from a copy
//   made once, at whole pixels (a turned one at its turn and size in 1/256 steps); while its size
//   or turn is animating it is resampled each frame, except at sizes it comes back to (a looping
//   tween) and for copies of at most 64 x 64 pixels (sparkles), which are drawn from copies too;
// - a masked group whose commands and surrounding clips are unchanged since last frame is laid
//   down from its previous result in one copy.
// Such pictures are placed to the nearest whole pixel; one whose size or turn is animating is
// drawn at its exact place. Where everything over an opaque background is such a copy, the
// renderer blends the rows itself (the same arithmetic as cairo, so the same bytes).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/texture.h"
#include "platform/image.h"
#include "render/draw_list.h"

namespace zd {

/// Work the compositor's caches have done since it was made (tests and benchmarks read it).
struct CompositorStats {
    /// Textures turned into drawable surfaces: one per texture and upload, never per frame.
    uint64_t conversions = 0;
    /// Uploads of some rows only (Texture::ApplyRows) that converted just those rows.
    uint64_t rowConversions = 0;
    /// Colour-multiplied copies made for tinted pictures (one per texture, upload and tint).
    uint64_t tintConversions = 0;
    /// Resampled copies made for still pictures drawn at another size.
    uint64_t scaleConversions = 0;
    /// Textures currently held in the cache.
    size_t cachedTextures = 0;
    /// Labels laid out so far by the process (measuring and drawing share the layouts).
    uint64_t textLayouts = 0;
    /// Masked groups laid down from the result kept from an earlier frame (their commands and
    /// clips had not changed), instead of being drawn again.
    uint64_t groupReuses = 0;
    /// Regions of frames built from whole-pixel copies by the renderer's own blend (everything in
    /// them lay still at whole pixels over an opaque background), not through cairo.
    uint64_t placedBoxes = 0;
    /// Bytes of the converted pictures and copies the cache keeps (one budget for all of them).
    size_t keptBytes = 0;
};

/// A rectangle of frame pixels, from the top-left.
struct FrameRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const FrameRect&) const = default;
};

class Compositor {
  public:
    /// A frame of width x height pixels (see Resize for sizes it refuses).
    explicit Compositor(int width = 1280, int height = 720);
    ~Compositor();
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    /// Changes the frame size; the frame is cleared to the background. A size below 1 x 1 or above
    /// 16384 on a side is refused with an error line, keeping the current frame. Returns success.
    bool Resize(int width, int height);
    int width() const;
    int height() const;

    /// The colour each frame starts from (straight alpha). Opaque black unless set.
    void SetBackground(Color color);

    /// Makes the frame show the commands drawn in order over the background, redrawing only
    /// where the result can differ from the last frame's (see Damage). A PopClip without a
    /// PushClip is ignored and a PushClip left open is closed at the end, each with an error line;
    /// commands with a transform that is not finite are skipped with a warning.
    void Render(const DrawList& list);

    /// The rectangles the last Render drew (none when nothing changed): the only pixels that can
    /// differ from the frame before. The first frame, and the first after Resize, SetBackground
    /// with another colour or a failed frame, is drawn whole. A few disjoint rectangles.
    const std::vector<FrameRect>& Damage() const;
    /// With tracking off every frame is drawn whole (the reference the partial frames must equal
    /// byte for byte). On unless set.
    void SetDamageTracking(bool on);

    /// The frame as cairo keeps it, for handing to a window without a copy: `height` rows of
    /// `stride` bytes, top row first; each pixel a native-endian 32-bit word 0xAARRGGBB with the
    /// colour premultiplied by alpha (SDL_PIXELFORMAT_ARGB8888). With an opaque background every
    /// pixel is opaque, so premultiplied and straight colours are the same.
    const uint8_t* FrameData() const;
    int FrameStride() const;

    /// The frame as straight RGBA, top row first, into `out` (its storage is reused).
    void CopyFrameRgba(Image& out) const;
    /// The frame as a new picture (straight RGBA, top row first).
    Image Capture() const;
    /// The frame's pixel at (x, y) from the top-left, straight alpha; transparent black outside.
    Color32 PixelAt(int x, int y) const;

    /// Lets go of the converted pictures and copies not drawn in the last `frames` frames (those of
    /// a screen that closed), so their memory can go back to the system.
    void DropUnused(int frames);

    CompositorStats stats() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zd
