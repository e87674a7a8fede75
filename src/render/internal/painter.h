#pragma once
// Draws single commands onto a cairo context: pictures, rectangles, labels and masked groups.
#include <string>
#include <vector>

#include "render/draw_list.h"
#include "render/fill_shape.h"
#include "render/internal/cairo_handles.h"
#include "render/internal/group_cache.h"
#include "render/internal/pixel_coverage.h"
#include "render/internal/surface_cache.h"
#include "render/internal/text_layouts.h"

namespace zd::render_internal {

/// What went wrong in one frame's commands (the compositor turns these into log lines).
struct FrameFaults {
    int badTransforms = 0;  // commands skipped for a transform or rectangle that is not finite
    int strayPops = 0;      // PopClip without a PushClip
    int openClips = 0;      // PushClip still open at the end of the list
    int hugeText = 0;       // labels skipped for glyphs above kMaxTextPixels on screen
};

class Painter {
  public:
    Painter(SurfaceCache& cache, GroupCache& groups, TextLayouts& text)
        : cache_(cache), groups_(groups), text_(text) {}

    /// Clears the w x h frame behind `cr` (whose matrix is the identity) to `background`, draws
    /// the list, closes clips left open and returns the frame's faults.
    FrameFaults Paint(cairo_t* cr, const DrawList& list, Color background, int w, int h);
    /// Groups laid down from their kept result so far.
    uint64_t groupReuses() const { return groupReuses_; }

  private:
    struct Clip {
        bool group = false;           // a group was pushed and must be composited at the pop
        SurfacePtr mask;              // null: the group is clipped to its rectangle only
        cairo_matrix_t maskMatrix{};  // mask pixels to frame pixels
        cairo_filter_t filter = CAIRO_FILTER_BILINEAR;
        float alpha = 1;
        GroupCache::Entry* keep = nullptr;  // keep the finished group here (it was drawn last frame too)
        size_t pathLength = 0;              // clipPath_ before this clip
    };

    // A picture that can be laid down as a plain copy: `surface` with its top-left at (x, y).
    struct Placement {
        cairo_surface_t* surface = nullptr;
        int x = 0, y = 0;
        // How far the picture moved to land on whole pixels (frame pixels).
        float shiftX = 0, shiftY = 0;
    };
    enum class Fit { Nothing, Placed, Resample };
    // An image command looked at ahead of drawing (top-level pictures, to find what they hide).
    struct Prepared {
        bool done = false;
        Fit fit = Fit::Nothing;
        Placement p;
        float alpha = 1;
        FillShape shape;
        // Keeps the placed surface alive until it is drawn: later lookups in the same frame may
        // push its copy out of the cache.
        SurfacePtr hold;
    };
    // Whether the texture over `r` through `m` shows at all, and if so whether a cached copy can
    // be laid down at whole pixels (still pictures) or it must be resampled while drawing.
    Fit Place(const TexturePtr& t, uint32_t tint, const Affine& m, const Rect& r, Placement* out);

    void Draw(const DrawCommand& command, Prepared& prepared);
    // Whether the picture shows at all (counting faults), with its alpha and fill shape.
    bool ImageVisible(const ImageCommand& c, float* alpha, FillShape* shape);
    void Prepare(const ImageCommand& c, Prepared& out);
    void DrawImage(const ImageCommand& c, Prepared& prepared);
    // True when `c` is an opaque picture that covers the whole w x h frame.
    bool CoversFrame(const ImageCommand& c, int w, int h);
    // The largest opaque middle of a still top-level picture after the first command: whatever
    // the first command and the clear put there is covered again before the frame is shown.
    PixelBox FindHole(const DrawList& list, int w, int h);
    // Lays a placed picture down at full alpha with the current source.
    void LayDown(const Placement& p);
    void DrawRect(const RectCommand& c);
    void DrawText(const TextCommand& c);
    // Opens the clip at list[i]; returns the index to go on from (past its PopClip when the group
    // was laid down from its kept result).
    size_t PushClip(const DrawList& list, size_t i);
    void PopClip();
    // For each PushClip, the index of its PopClip (-1 when it is left open).
    void MatchClips(const DrawList& list);
    bool Usable(const Affine& a, const Rect& r);

    SurfaceCache& cache_;
    GroupCache& groups_;
    TextLayouts& text_;
    cairo_t* cr_ = nullptr;
    std::vector<Clip> clips_;
    std::vector<int> popOf_;
    std::vector<Prepared> prepared_;
    std::string clipPath_;  // signatures of the clips around the current command
    std::string signature_;
    FrameFaults faults_;
    uint64_t groupReuses_ = 0;
};

}  // namespace zd::render_internal
