#include "game/photo/photo_saved_flight.h"

#include "game/core/sound_manager.h"
#include "game/photo/capture_gallery_screenshot.h"
#include "ui/tween_position.h"
#include "ui/tween_scale.h"
#include "ui/ui_texture.h"

namespace zd {
namespace {

constexpr float kLandedScale = 0.08f;
constexpr float kLandingPause = 0.05f;

}  // namespace

void PhotoSavedFlight::Describe(TypeBuilder<PhotoSavedFlight>& t) {
    t.Field("flyer", &PhotoSavedFlight::flyer)
        .Field("target", &PhotoSavedFlight::target)
        .Field("notSaved", &PhotoSavedFlight::notSaved)
        .Field("flightSeconds", &PhotoSavedFlight::flightSeconds)
        .Field("notSavedSeconds", &PhotoSavedFlight::notSavedSeconds)
        .Method("Landed", &PhotoSavedFlight::Landed)
        .Method("HideNotSaved", &PhotoSavedFlight::HideNotSaved);
}

void PhotoSavedFlight::Start() {
    if (UITexture* f = flyer.get()) f->gameObject()->SetActive(false);
    if (GameObject* n = notSaved.get()) n->SetActive(false);
    Ref<PhotoSavedFlight> self(this);
    token_ = CaptureGalleryScreenshot::AddOutcomeListener([self](bool saved, const Image& picture) {
        if (PhotoSavedFlight* s = self.get()) s->Saved(saved, picture);
    });
}

void PhotoSavedFlight::OnDestroy() {
    CaptureGalleryScreenshot::RemoveOutcomeListener(token_);
}

void PhotoSavedFlight::Saved(bool saved, const Image& picture) {
    SoundManager* sound = SoundManager::Instance();
    if (!saved || picture.empty()) {
        if (GameObject* n = notSaved.get()) n->SetActive(true);
        if (sound) sound->PlayLevelFailedSound();
        Invoke("HideNotSaved", notSavedSeconds);
        return;
    }
    UITexture* f = flyer.get();
    GameObject* to = target.get();
    if (!f || !to) return;
    f->mainTexture = Texture::FromImage(picture, "photo");
    GameObject* go = f->gameObject();
    go->transform()->localPosition = {};
    go->transform()->localScale = Vector3::one();
    go->SetActive(true);
    TweenPosition::Begin(go, flightSeconds, to->transform()->localPosition);
    TweenScale::Begin(go, flightSeconds, {kLandedScale, kLandedScale, 1});
    if (sound) sound->PlayPopUpSound();
    Invoke("Landed", flightSeconds + kLandingPause);
}

void PhotoSavedFlight::Landed() {
    if (UITexture* f = flyer.get()) {
        f->gameObject()->SetActive(false);
        f->mainTexture = nullptr;
    }
    if (GameObject* to = target.get()) {
        // The album button takes the photo in with a little bounce.
        to->transform()->localScale = {1.2f, 1.2f, 1};
        TweenScale::Begin(to, 0.25f, Vector3::one());
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayLevelCompleteSound();
}

void PhotoSavedFlight::HideNotSaved() {
    if (GameObject* n = notSaved.get()) n->SetActive(false);
}

}  // namespace zd
