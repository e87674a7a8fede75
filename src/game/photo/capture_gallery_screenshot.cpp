#include "game/photo/capture_gallery_screenshot.h"

#include <cstdio>
#include <memory>

#include "engine/application.h"
#include "engine/engine.h"
#include "platform/log.h"

namespace zd {

std::string CaptureGalleryScreenshot::BaseName() {
    const DateTime t = Engine::Get().clock->LocalNow();
    char buf[32];
    // The name resolves to whole seconds, so two shots within the same second get the same base
    // name.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d_%02d-%02d-%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return std::string(kBaseNamePrefix) + buf;
}

namespace {
std::vector<std::pair<int, CaptureGalleryScreenshot::Outcome>>& OutcomeListeners() {
    static std::vector<std::pair<int, CaptureGalleryScreenshot::Outcome>> listeners;
    return listeners;
}
}  // namespace

int CaptureGalleryScreenshot::AddOutcomeListener(Outcome listener) {
    static int next = 0;
    OutcomeListeners().emplace_back(++next, std::move(listener));
    return next;
}

void CaptureGalleryScreenshot::RemoveOutcomeListener(int token) {
    std::erase_if(OutcomeListeners(), [token](const auto& p) { return p.first == token; });
}

void CaptureGalleryScreenshot::Tell(bool saved, const Image& picture) {
    for (const auto& [token, fn] : std::vector(OutcomeListeners())) fn(saved, picture);
}

void CaptureGalleryScreenshot::Start() {
    if (const auto& gallery = Engine::Get().app.gallery) {
        Ref<CaptureGalleryScreenshot> self(this);
        listenerToken_ = gallery->AddScreenshotSavedListener([self] {
            if (CaptureGalleryScreenshot* s = self.get()) s->ScreenshotSaved();
        });
    }
}

void CaptureGalleryScreenshot::OnDestroy() {
    // A zero token means Start registered nothing, so there is nothing to remove.
    if (const auto& gallery = Engine::Get().app.gallery; gallery && listenerToken_)
        gallery->RemoveListener(listenerToken_);
    Singleton<CaptureGalleryScreenshot>::OnDestroy();
}

void CaptureGalleryScreenshot::TakeScreenshot() {
    StartCoroutine(SaveRoutine(BaseName(), kAlbum));
}

void CaptureGalleryScreenshot::ScreenshotSaved() {
    Log::Info("Screenshot finished saving");
}

void CaptureGalleryScreenshot::ImageSaved() {
    Log::Info("Finished saving Image");
}

Routine CaptureGalleryScreenshot::SaveRoutine(std::string baseName, std::string album) {
    std::shared_ptr<Gallery> gallery = Engine::Get().app.gallery;
    if (!gallery) {
        Log::Warning("The photo was not saved: there is no picture gallery");
        Tell(false, {});
        co_return;
    }
    // The frame as it is at this moment: the routine runs after the flash went off.
    Image frame = Screen::Capture();
    if (frame.empty()) {
        Log::Warning("The photo was not saved: no frame to capture");
        Tell(false, {});
        co_return;
    }
    // Kept only while someone shows the saved picture.
    Image shown = OutcomeListeners().empty() ? Image{} : frame;
    const uint64_t ticket = gallery->Save(std::move(frame), baseName, album);
    GallerySaveResult result;
    while (!gallery->Poll(ticket, &result)) co_await NextFrame{};
    if (!result.ok) Log::Warning("The photo was not saved: " + result.error);
    Tell(result.ok, shown);
}

}  // namespace zd
