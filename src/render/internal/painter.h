#pragma once
// Draws single commands onto a cairo context: pictures, rectangles, labels and masked groups.
#include <string>
#include <vector>

#include "render/draw_list.h"
#include "render/fill_shape.h"
#include "render/internal/cairo_handles.h"
#include "render/internal/group_cache.h"
#include "render/internal/layer_blend.h"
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

/// Where a label's laid-out block of w x h starts inside its box (a wrapped layout is as wide as
/// the box and aligns its own lines).
void TextOrigin(const TextCommand& c, bool wrap, float w, float h, double* x, double* y);

/// True when `r` through `m` has its edges on whole frame pixels (drawn without anti-aliasing).
bool OnWholePixels(const Affine& m, const Rect& r);

class Painter {
  public:
    Painter(SurfaceCache& cache, GroupCache& groups, TextLayouts& text)
        : cache_(cache), groups_(groups), text_(text) {}

    /// Decides, without drawing, how every command of the w x h frame will be drawn: cache
    /// lookups, kept groups, where each picture lands. For each command it writes `looks[i]`,
    /// what decides its pixels (equal looks draw equal pixels), and `boxes[i]`, the frame pixels
    /// it may touch. Everything the caches remember is decided here, so a frame drawn only in part
    /// leaves them as a whole one would. Returns the frame's faults.
    FrameFaults Resolve(const DrawList& list, int w, int h, std::vector<std::string>& looks,
                        std::vector<PixelBox>& boxes);
    /// Grows `area` until every command it touches that must be drawn whole (masked groups drawn
    /// afresh, which may be kept for later frames; anti-aliased paths) lies inside one of its
    /// boxes, so none of them is drawn in part. Returns whether it grew.
    bool WholeItems(std::vector<PixelBox>& area) const;
    /// Draws the resolved list onto `cr` (whose matrix is the identity), changing only pixels
    /// inside `area`: clears them to `background`, draws, closes clips left open.
    void Draw(cairo_t* cr, const DrawList& list, Color background, int w, int h,
              const std::vector<PixelBox>& area);
    /// Groups laid down from their kept result so far.
    uint64_t groupReuses() const { return groupReuses_; }
    /// Boxes drawn by DrawBoxPlaced so far.
    uint64_t placedBoxes() const { return placedBoxes_; }

  private:
    // A picture that can be laid down as a plain copy: `surface` with its top-left at (x, y).
    struct Placement {
        cairo_surface_t* surface = nullptr;
        int x = 0, y = 0;
        // How far the picture moved to land on whole pixels (frame pixels).
        float shiftX = 0, shiftY = 0;
    };
    enum class Fit { Nothing, Placed, Resample };
    // How a PushClip cuts what it holds, decided by Resolve.
    struct ClipPlan {
        enum class Kind { Empty, Rect, PlacedMask, ResampledMask } kind = Kind::Empty;
        bool group = false;  // drawn into a group (a mask or an alpha below 1)
        GroupCache::Seen seen = GroupCache::Seen::New;
        GroupCache::Entry* entry = nullptr;
        SurfacePtr mask;
        cairo_matrix_t maskMatrix{};  // mask pixels to frame pixels
        cairo_filter_t filter = CAIRO_FILTER_BILINEAR;
        float alpha = 1;
        PixelBox cut;  // masks: the frame pixels the mask covers
    };
    // One command as Resolve decided it.
    struct Prepared {
        bool done = false;  // an image command looked up already
        bool show = false;  // draws anything at all
        Fit fit = Fit::Nothing;
        Placement p;
        float alpha = 1;
        FillShape shape;
        // Keep the placed surface and its faded copy alive until they are drawn: later lookups in
        // the same frame may push them out of their caches.
        SurfacePtr hold, faded;
        PixelBox box;
        // Drawn through an anti-aliased path: cairo rasterises a path cut by the edge of a clip
        // slightly differently from the same path uncut, so such a command is redrawn whole or
        // not at all (see WholeItems).
        bool whole = false;
        ClipPlan clip;
    };
    struct Clip {
        bool group = false;           // a group was pushed and must be composited at the pop
        SurfacePtr mask;              // null: the group is clipped to its rectangle only
        cairo_matrix_t maskMatrix{};  // mask pixels to frame pixels
        cairo_filter_t filter = CAIRO_FILTER_BILINEAR;
        float alpha = 1;
        GroupCache::Entry* keep = nullptr;  // keep the finished group here (it was drawn last frame too)
    };
    // What Resolve keeps of an open clip while it walks the commands inside.
    struct OpenClip {
        PixelBox box;
        size_t lookLength = 0, pathLength = 0;
    };

    // Whether the texture over `r` through `m` shows at all, and if so whether a cached copy can
    // be laid down at whole pixels (still pictures) or it must be resampled while drawing.
    Fit Place(const TexturePtr& t, uint32_t tint, const Affine& m, const Rect& r, Placement* out);

    // Whether the picture shows at all (counting faults), with its alpha and fill shape.
    bool ImageVisible(const ImageCommand& c, float* alpha, FillShape* shape);
    void Prepare(const ImageCommand& c, Prepared& out);
    // The frame pixels a command may touch (before the clips around it cut them), and whether it
    // shows at all; counts its faults.
    PixelBox ResolveDraw(const DrawCommand& command, Prepared& r);
    PixelBox TextBox(const TextCommand& c);
    // Decides the clip at list[i] within `outer`; returns the index to go on from (past its
    // PopClip when the group is laid down from its kept result).
    size_t ResolveClip(const DrawList& list, size_t i, const PixelBox& outer, std::string& look);
    void AppendLook(std::string& look, const Prepared& r) const;

    // Draws the parts of the list inside the one box of `area_`.
    void DrawBox(const DrawList& list, Color background, int w, int h);
    // Draws `box` without cairo when everything touching it is an opaque full-frame picture
    // followed by pictures laid down whole at whole pixels (the usual screen); false, having
    // drawn nothing, otherwise.
    bool DrawBoxPlaced(const DrawList& list, const PixelBox& box);
    void DrawCommandNow(const DrawCommand& command, Prepared& prepared);
    void DrawImage(const ImageCommand& c, Prepared& prepared);
    // True when `c` is an opaque picture that covers the whole w x h frame.
    bool CoversFrame(const ImageCommand& c, int w, int h);
    // The largest opaque middle of a still top-level picture after the first command: whatever
    // the first command and the clear put there is covered again before the frame is shown.
    // Called while drawing, after Resolve has prepared every command.
    PixelBox FindHole(const DrawList& list, int w, int h);
    // Lays a placed picture down at full alpha with the current source.
    void LayDown(const Placement& p);
    void DrawRect(const RectCommand& c);
    void DrawText(const TextCommand& c);
    // Opens the clip at list[i] as Resolve planned it; returns the index to go on from.
    size_t PushClip(const DrawList& list, size_t i);
    void PopClip();
    // Drops every clip but the area being drawn.
    void ResetClip();
    bool InArea(const PixelBox& b) const;
    // For each PushClip, the index of its PopClip (-1 when it is left open).
    void MatchClips(const DrawList& list);
    bool Usable(const Affine& a, const Rect& r);

    SurfaceCache& cache_;
    GroupCache& groups_;
    TextLayouts& text_;
    cairo_t* cr_ = nullptr;
    const std::vector<PixelBox>* area_ = nullptr;
    std::vector<PixelBox> box_;
    int frameW_ = 0, frameH_ = 0;
    std::vector<Clip> clips_;
    std::vector<OpenClip> open_;
    std::vector<int> popOf_;
    std::vector<Prepared> prepared_;
    std::vector<PlacedLayer> layers_;
    PixelBox hole_;
    bool holeFound_ = false;  // hole_ worked out for this frame
    bool covered_ = false;
    std::string clipPath_;  // signatures of the clips around the current command
    std::string signature_;
    FrameFaults faults_;
    uint64_t groupReuses_ = 0;
    uint64_t placedBoxes_ = 0;
};

}  // namespace zd::render_internal
