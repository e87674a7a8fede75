/*
 * Holds one compositor and one draw list and takes the scene through them. Render rebuilds the
 * list and draws it; Present, Changed and the captures then read what that Render left, so it must
 * come first.
 */
#include "app/frame_renderer.h"

#include <vector>

#include "platform/log.h"
#include "render/compositor.h"
#include "render/draw_list.h"
#include "ui/ui_draw.h"

namespace zd {

struct FrameRenderer::Impl {
    Compositor compositor;
    DrawList list;
    // Refilled by each Present; clearing a vector keeps its storage, so steady frames need not
    // allocate again.
    std::vector<PixelRect> changed;
    Impl(int w, int h) : compositor(w, h) {}
};

FrameRenderer::FrameRenderer(int w, int h) : impl_(std::make_unique<Impl>(w, h)) {}
// Defined here because unique_ptr can delete Impl only where the type is complete.
FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::Render(int w, int h) {
    if (w != impl_->compositor.width() || h != impl_->compositor.height()) impl_->compositor.Resize(w, h);
    BuildDrawList(impl_->list, w, h);
    impl_->compositor.Render(impl_->list);
}

void FrameRenderer::Present(Window& window) {
    const Compositor& c = impl_->compositor;
    impl_->changed.clear();
    // The compositor's rectangles are rewritten as the window's own type, in the same order.
    for (const FrameRect& r : c.Damage()) impl_->changed.push_back({r.x, r.y, r.width, r.height});
    window.PresentChanged(c.FrameData(), c.width(), c.height(), c.FrameStride(), impl_->changed.data(),
                          impl_->changed.size());
}

bool FrameRenderer::Changed() const {
    return !impl_->compositor.Damage().empty();
}

void FrameRenderer::SaveScreenshot(const std::string& path) {
    std::string err;
    if (WritePng(path, impl_->compositor.Capture(), &err))
        Log::Info("Screenshot saved: " + path);
    else
        Log::Error("Cannot save screenshot '" + path + "': " + err);
}

void FrameRenderer::DropUnused(int frames) {
    impl_->compositor.DropUnused(frames);
}

Image FrameRenderer::Capture() const {
    return impl_->compositor.Capture();
}

}  // namespace zd
