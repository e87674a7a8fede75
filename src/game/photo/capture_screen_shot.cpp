/*
 * Both follow-ups are scheduled at the press itself, so the picture is requested 0.15 s before the
 * buttons return and they cannot show in it.
 */
#include "game/photo/capture_screen_shot.h"

#include "game/photo/capture_gallery_screenshot.h"

namespace zd {
namespace {

constexpr float kFlashSeconds = 0.2f;
constexpr float kButtonsBackSeconds = 0.35f;

void SetActive(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->SetActive(on);
}

}  // namespace

void CaptureScreenShot::CameraBtnClick() {
    SetActive(cameraFlashObject, true);
    for (const auto& b : buttons) SetActive(b, false);
    // Invoke finds its target by string, so this name must match the one registered in Describe.
    Invoke("SetCameraFlashOff", kFlashSeconds);
    Invoke("EnableButtons", kButtonsBackSeconds);
}

void CaptureScreenShot::SetCameraFlashOff() {
    SetActive(cameraFlashObject, false);
    if (CaptureGalleryScreenshot* gallery = CaptureGalleryScreenshot::Instance()) gallery->TakeScreenshot();
}

void CaptureScreenShot::EnableButtons() {
    for (const auto& b : buttons) SetActive(b, true);
}

}  // namespace zd
