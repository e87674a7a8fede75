#include "render/compositor.h"

#include <string>

#include "platform/log.h"
#include "render/internal/cairo_handles.h"
#include "render/internal/group_cache.h"
#include "render/internal/painter.h"
#include "render/internal/pixel_convert.h"
#include "render/internal/surface_cache.h"
#include "render/internal/text_layouts.h"

namespace zd {

using namespace render_internal;

namespace {
constexpr int kMaxSide = 16384;
}

struct Compositor::Impl {
    SurfacePtr frame;
    ContextPtr cr;
    SurfaceCache cache;
    GroupCache groups;
    Painter painter{cache, groups, TextLayouts::Shared()};
    Color background{0, 0, 0, 1};
    // Which faults the previous frame had: a fault is logged when it starts, not every frame.
    FrameFaults lastFaults;
    bool lastFailed = false;

    bool Make(int w, int h) {
        SurfacePtr s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
        if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return false;
        ContextPtr c(cairo_create(s.get()));
        if (cairo_status(c.get()) != CAIRO_STATUS_SUCCESS) return false;
        frame = std::move(s);
        cr = std::move(c);
        // Kept groups were cut to the old frame's edges.
        groups.Clear();
        Clear();
        return true;
    }
    void Clear() {
        cairo_t* c = cr.get();
        cairo_save(c);
        cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(c, Clamp01(background.r), Clamp01(background.g), Clamp01(background.b),
                              Clamp01(background.a));
        cairo_paint(c);
        cairo_restore(c);
    }
    void Report(const FrameFaults& f) {
        if (f.badTransforms && !lastFaults.badTransforms)
            Log::Warning("renderer: skipped " + std::to_string(f.badTransforms) +
                         " draw commands whose transform or rectangle is not finite");
        if (f.strayPops && !lastFaults.strayPops)
            Log::Error("renderer: PopClip without a matching PushClip ignored");
        if (f.openClips && !lastFaults.openClips)
            Log::Error("renderer: " + std::to_string(f.openClips) +
                       " PushClip left open at the end of the frame; closed");
        if (f.hugeText && !lastFaults.hugeText)
            Log::Warning("renderer: skipped " + std::to_string(f.hugeText) +
                         " labels whose glyphs would be over " + std::to_string(int(kMaxTextPixels)) +
                         " px on screen");
        lastFaults = f;
    }
};

Compositor::Compositor(int width, int height) : impl_(std::make_unique<Impl>()) {
    if (!Resize(width, height)) impl_->Make(1280, 720);
}

Compositor::~Compositor() = default;

bool Compositor::Resize(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        Log::Error("renderer: frame size " + std::to_string(width) + " x " + std::to_string(height) +
                   " refused; keeping " + std::to_string(impl_->frame ? this->width() : 0) + " x " +
                   std::to_string(impl_->frame ? this->height() : 0));
        return false;
    }
    if (impl_->frame && width == this->width() && height == this->height()) {
        impl_->Clear();
        return true;
    }
    if (!impl_->Make(width, height)) {
        Log::Error("renderer: cannot make a " + std::to_string(width) + " x " + std::to_string(height) +
                   " frame");
        return false;
    }
    return true;
}

int Compositor::width() const {
    return cairo_image_surface_get_width(impl_->frame.get());
}
int Compositor::height() const {
    return cairo_image_surface_get_height(impl_->frame.get());
}

void Compositor::SetBackground(Color color) {
    impl_->background = color;
}

void Compositor::Render(const DrawList& list) {
    Impl& d = *impl_;
    cairo_t* cr = d.cr.get();
    d.Report(d.painter.Paint(cr, list, d.background, width(), height()));
    cairo_surface_flush(d.frame.get());

    d.cache.EndFrame();
    d.groups.EndFrame();
    TextLayouts::Shared().EndFrame();

    const bool failed = cairo_status(cr) != CAIRO_STATUS_SUCCESS;
    if (failed) {
        if (!d.lastFailed)
            Log::Error(std::string("renderer: drawing failed: ") + cairo_status_to_string(cairo_status(cr)));
        // cairo errors are sticky: start the next frame on a fresh context.
        d.cr.reset(cairo_create(d.frame.get()));
    }
    d.lastFailed = failed;
}

void Compositor::Upload(const TexturePtr& texture) {
    impl_->cache.Base(texture);
}

const uint8_t* Compositor::FrameData() const {
    return cairo_image_surface_get_data(impl_->frame.get());
}
int Compositor::FrameStride() const {
    return cairo_image_surface_get_stride(impl_->frame.get());
}

void Compositor::CopyFrameRgba(Image& out) const {
    out.width = width();
    out.height = height();
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    UnpremultiplyRows(FrameData(), FrameStride(), out.width, out.height, out.rgba.data());
}

Image Compositor::Capture() const {
    Image img;
    CopyFrameRgba(img);
    return img;
}

Color32 Compositor::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return {};
    uint8_t p[4];
    UnpremultiplyRows(FrameData() + static_cast<size_t>(y) * FrameStride() + static_cast<size_t>(x) * 4,
                      FrameStride(), 1, 1, p);
    return {p[0], p[1], p[2], p[3]};
}

CompositorStats Compositor::stats() const {
    const CacheStats& s = impl_->cache.stats();
    return {s.conversions,
            s.tintConversions,
            s.scaleConversions,
            impl_->cache.size(),
            TextLayouts::Shared().layoutsMade(),
            impl_->painter.groupReuses()};
}

}  // namespace zd
