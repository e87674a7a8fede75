#pragma once
// Draws single commands onto a cairo context: pictures, rectangles, labels and masked groups.
#include <vector>

#include "render/draw_list.h"
#include "render/internal/cairo_handles.h"
#include "render/internal/surface_cache.h"
#include "render/internal/text_layouts.h"

namespace zd::render_internal {

/// What went wrong in one frame's commands (the compositor turns these into log lines).
struct FrameFaults {
    int badTransforms = 0;  // commands skipped for a transform or rectangle that is not finite
    int strayPops = 0;      // PopClip without a PushClip
    int openClips = 0;      // PushClip still open at the end of the list
};

class Painter {
  public:
    Painter(SurfaceCache& cache, TextLayouts& text) : cache_(cache), text_(text) {}

    /// Starts a frame on `cr` (whose matrix is the identity).
    void Begin(cairo_t* cr);
    void Draw(const DrawCommand& command);
    /// Closes clips left open and returns the frame's faults.
    FrameFaults End();

    /// True when `c` is an opaque picture that covers the whole w x h frame, so clearing the frame
    /// first would be wasted work.
    bool CoversFrame(const ImageCommand& c, int w, int h);

  private:
    struct Clip {
        bool group = false;  // a group was pushed and must be composited at the pop
        SurfacePtr mask;     // null: the group is clipped to its rectangle only
        cairo_matrix_t maskMatrix{};
        cairo_filter_t filter = CAIRO_FILTER_BILINEAR;
        float alpha = 1;
    };

    void DrawImage(const ImageCommand& c);
    void DrawRect(const RectCommand& c);
    void DrawText(const TextCommand& c);
    void PushClip(const PushClipCommand& c);
    void PopClip();
    bool Usable(const Affine& a, const Rect& r);

    SurfaceCache& cache_;
    TextLayouts& text_;
    cairo_t* cr_ = nullptr;
    std::vector<Clip> clips_;
    FrameFaults faults_;
};

}  // namespace zd::render_internal
