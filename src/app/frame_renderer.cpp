#include "app/frame_renderer.h"

#include "platform/log.h"
#include "render/compositor.h"
#include "render/draw_list.h"
#include "ui/ui_draw.h"

namespace zd {

struct FrameRenderer::Impl {
    Compositor compositor;
    DrawList list;
    Impl(int w, int h) : compositor(w, h) {}
};

FrameRenderer::FrameRenderer(int w, int h) : impl_(std::make_unique<Impl>(w, h)) {}
FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::Render(int w, int h) {
    if (w != impl_->compositor.width() || h != impl_->compositor.height()) impl_->compositor.Resize(w, h);
    BuildDrawList(impl_->list, w, h);
    impl_->compositor.Render(impl_->list);
}

void FrameRenderer::Present(Window& window) {
    window.Present(impl_->compositor.FrameData(), impl_->compositor.width(), impl_->compositor.height(),
                   impl_->compositor.FrameStride());
}

void FrameRenderer::SaveScreenshot(const std::string& path) {
    std::string err;
    if (WritePng(path, impl_->compositor.Capture(), &err))
        Log::Info("Screenshot saved: " + path);
    else
        Log::Error("Cannot save screenshot '" + path + "': " + err);
}

Image FrameRenderer::Capture() const {
    return impl_->compositor.Capture();
}

}  // namespace zd
