/*
 * Turns a draw list into a finished frame and redraws only the pixels that changed. Render
 * resolves the commands into looks and boxes, compares them with the previous frame's, merges the
 * differences into a few rectangles, lets the painter redraw those, then ages the caches. The
 * frame surface keeps its pixels between calls, so a partial redraw is right only while that
 * surface still holds the last result. Whatever breaks this, such as a resize, a new background or
 * a failed draw, sets drawWhole.
 */
#include "render/compositor.h"

#include <algorithm>
#include <string>
#include <thread>

#include "platform/log.h"
#include "render/internal/cairo_handles.h"
#include "render/internal/damage.h"
#include "render/internal/group_cache.h"
#include "render/internal/painter.h"
#include "render/internal/picture_reads.h"
#include "render/internal/pixel_convert.h"
#include "render/internal/surface_cache.h"
#include "render/internal/text_layouts.h"

namespace zd {

using namespace render_internal;

namespace {
constexpr int kMaxSide = 16384;
// More rectangles than this cost more in clipping and in calls to the window than the pixels
// they spare.
constexpr size_t kMaxDamageBoxes = 12;
// Threads that read a frame's new pictures side by side; a phone has at least four cores.
constexpr unsigned kMaxReadThreads = 4;
}  // namespace

struct Compositor::Impl {
    SurfacePtr frame;
    ContextPtr cr;
    SurfaceCache cache;
    GroupCache groups;
    // Takes the two caches above, so they must stay declared before it: members are built in this
    // order and destroyed in reverse.
    Painter painter{cache, groups, TextLayouts::Shared()};
    Color background{0, 0, 0, 1};
    // Which faults the previous frame had: a fault is logged when it starts, not every frame.
    FrameFaults lastFaults;
    bool lastFailed = false;
    // This frame's and the last frame's looks and boxes of each command (see Painter::Resolve).
    std::vector<std::string> looks[2];
    // Two slots used in turn: `current` is the one being filled, `1 - current` holds the last
    // frame.
    std::vector<PixelBox> boxes[2];
    int current = 0;
    bool tracking = true;
    bool drawWhole = true;  // the next frame cannot build on the last one
    std::vector<PixelBox> area;
    std::vector<FrameRect> damage;

    // Builds the surface and context in locals and checks both before replacing anything, so a
    // failure leaves the old frame usable. cairo reports failure through an object's status, not a
    // null pointer.
    bool Make(int w, int h) {
        SurfacePtr s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
        if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return false;
        ContextPtr c(cairo_create(s.get()));
        if (cairo_status(c.get()) != CAIRO_STATUS_SUCCESS) return false;
        frame = std::move(s);
        cr = std::move(c);
        // Kept groups were cut to the old frame's edges.
        groups.Clear();
        drawWhole = true;
        Clear();
        return true;
    }
    void Clear() {
        cairo_t* c = cr.get();
        cairo_save(c);
        // SOURCE replaces the pixels, alpha included; the default OVER would blend a translucent
        // background with the old picture. The save and restore keep this operator and colour from
        // later drawing.
        cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(c, Clamp01(background.r), Clamp01(background.g), Clamp01(background.b),
                              Clamp01(background.a));
        cairo_paint(c);
        cairo_restore(c);
    }
    // Each fault is logged only when its count goes from zero to nonzero: counts of 0, 2, 5, 0, 1
    // over five frames log at the 2 and at the 1.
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
    // A refused or failed size falls back to 1280 x 720, because the size getters and Render need
    // a frame to exist.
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
    // The same size keeps the surface and the kept groups. The clear wiped the picture, so without
    // drawWhole an unchanged list would find no differences and leave the frame blank.
    if (impl_->frame && width == this->width() && height == this->height()) {
        impl_->Clear();
        impl_->drawWhole = true;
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
    const Color& b = impl_->background;
    // Setting the same colour again costs nothing; a new one shows only at the next Render.
    if (color.r != b.r || color.g != b.g || color.b != b.b || color.a != b.a) impl_->drawWhole = true;
    impl_->background = color;
}

void Compositor::SetDamageTracking(bool on) {
    // Render records looks and boxes even with tracking off, so turning it on again can compare
    // with the last frame at once.
    impl_->tracking = on;
}

const std::vector<FrameRect>& Compositor::Damage() const {
    // The next Render rewrites this vector; copy it to keep it longer.
    return impl_->damage;
}

void Compositor::Render(const DrawList& list) {
    Impl& d = *impl_;
    cairo_t* cr = d.cr.get();
    const int w = width(), h = height();
    const PixelBox frame{0, 0, w, h};
    std::vector<std::string>& looks = d.looks[d.current];
    std::vector<PixelBox>& boxes = d.boxes[d.current];
    // A single picture gains nothing from threads. hardware_concurrency may return 0 when unknown,
    // which the clamp turns into 1; 16 becomes 4.
    if (std::vector<const Texture*> unread = UnreadPictures(list, d.cache); unread.size() > 1)
        ReadPictures(unread, std::clamp(std::thread::hardware_concurrency(), 1u, kMaxReadThreads));
    d.Report(d.painter.Resolve(list, w, h, looks, boxes));

    d.area.clear();
    if (d.drawWhole || !d.tracking) {
        d.area.push_back(frame);
    } else {
        const int last = 1 - d.current;
        for (const PixelBox& b : Changed(d.looks[last], d.boxes[last], looks, boxes))
            if (const PixelBox cut = Intersect(b, frame); !cut.empty()) d.area.push_back(cut);
        // Joining boxes may reach into more commands that must be drawn whole.
        do MergeBoxes(d.area, kMaxDamageBoxes);
        while (d.painter.WholeItems(d.area));
    }
    if (!d.area.empty()) {
        d.painter.Draw(cr, list, d.background, w, h, d.area);
        // FrameData hands out the raw pixels, so cairo must finish pending drawing first.
        cairo_surface_flush(d.frame.get());
    }
    d.damage.clear();
    for (const PixelBox& b : d.area) d.damage.push_back({b.x, b.y, b.width, b.height});
    // Flip only after the comparison and drawing, since `looks` and `boxes` refer to the current
    // slot.
    d.current = 1 - d.current;
    d.drawWhole = false;

    d.cache.EndFrame();
    d.groups.EndFrame();
    TextLayouts::Shared().EndFrame();

    // Checked after drawWhole was reset above, so that a failure can set it again.
    const bool failed = cairo_status(cr) != CAIRO_STATUS_SUCCESS;
    if (failed) {
        if (!d.lastFailed)
            Log::Error(std::string("renderer: drawing failed: ") + cairo_status_to_string(cairo_status(cr)));
        // cairo errors are sticky: start the next frame on a fresh context, and draw it whole.
        d.cr.reset(cairo_create(d.frame.get()));
        d.drawWhole = true;
    }
    d.lastFailed = failed;
}

const uint8_t* Compositor::FrameData() const {
    // The pointer goes stale when Resize replaces the surface; fetch it again afterwards.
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
    // Converts just one pixel: with a stride of 5120, (10, 2) starts at byte 2 * 5120 + 10 * 4 =
    // 10280.
    UnpremultiplyRows(FrameData() + static_cast<size_t>(y) * FrameStride() + static_cast<size_t>(x) * 4,
                      FrameStride(), 1, 1, p);
    return {p[0], p[1], p[2], p[3]};
}

void Compositor::DropUnused(int frames) {
    // A negative count is treated as 0; cast directly, -1 would become a huge number of frames.
    impl_->cache.DropUnused(static_cast<uint64_t>(std::max(frames, 0)));
}

CompositorStats Compositor::stats() const {
    const CacheStats& s = impl_->cache.stats();
    // Filled by position, so the order must match the fields of CompositorStats.
    return {s.conversions,
            s.rowConversions,
            s.tintConversions,
            s.scaleConversions,
            impl_->cache.size(),
            TextLayouts::Shared().layoutsMade(),
            impl_->painter.groupReuses(),
            impl_->painter.placedBoxes(),
            impl_->cache.KeptBytes()};
}

}  // namespace zd
