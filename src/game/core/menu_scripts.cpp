/*
 * Applies and flips the saved sound setting, and switches the menu's objects and the colliders on
 * and off. The saved setting decides: SoundonOfCheck reads it, soundOnOfFun also writes it, and
 * both go through Show, which brings the picture, the listener's volume and the GameManager's
 * paused flag into line together. A scene object or service that is missing is logged or passed
 * over, and the call then returns normally.
 */
#include "game/core/menu_scripts.h"

#include "engine/audio.h"
#include "engine/settings.h"
#include "game/core/collider_off.h"
#include "game/core/game_manager.h"
#include "game/core/more_game_scripts.h"
#include "game/core/scene_need.h"
#include "game/core/sound_manager.h"
#include "ui/ui_sprite.h"

namespace zd {

void MenuScripts::Describe(TypeBuilder<MenuScripts>& t) {
    t.Field("ManuIctivePanal", &MenuScripts::ManuIctivePanal)
        .Field("settingPanal", &MenuScripts::settingPanal)
        .Field("soundImages", &MenuScripts::soundImages)
        .Picture("OnSprite", &MenuScripts::OnSprite)
        .Picture("OfSprite", &MenuScripts::OfSprite)
        .Field("MoreGameBtn", &MenuScripts::MoreGameBtn)
        .Method("SoundonOfCheck", &MenuScripts::SoundonOfCheck)
        .Method("soundOnOfFun", &MenuScripts::soundOnOfFun)
        .Method("ClickSoundPlay", &MenuScripts::ClickSoundPlay)
        .Method("settingPanalOpen", &MenuScripts::settingPanalOpen)
        .Method("settingPanalClose", &MenuScripts::settingPanalClose)
        .Method("MenuAcitiveClose", &MenuScripts::MenuAcitiveClose)
        .Method("MoreBtnOf", &MenuScripts::MoreBtnOf)
        .Method("colliderOf", &MenuScripts::colliderOf)
        .Method("colliderOn", &MenuScripts::colliderOn);
}

void MenuScripts::Start() {
    for (const auto& o : ManuIctivePanal)
        if (o) o->SetActive(true);
    // Applied before MoreGameOn, so the saved sound takes hold even when the scene has no
    // MoreGameScripts. Applying it again later does no harm, since SoundonOfCheck only reads the
    // setting.
    SoundonOfCheck();
    if (MoreGameScripts* more = MoreGameScripts::Instance.get())
        more->MoreGameOn();
    else
        Log::Error("MenuScripts.Start: no MoreGameScripts in the scene");
}

// The picture is checked before anything is changed, so false means that picture, volume and
// paused flag are as they were, and soundOnOfFun then saves nothing. A missing GameManager does
// not count as a failure.
bool MenuScripts::Show(const std::string& sprite, float volume) {
    UISprite* image = soundImages.get();
    if (!image) {
        Log::Error("MenuScripts: soundImages is not set; the sound switch is left as it is");
        return false;
    }
    image->spriteName = sprite;
    AudioListener::SetVolume(volume);
    // The bars' sound buttons show this choice too.
    if (GameManager* gm = GameManager::Instance()) gm->isSoundPaused = volume == 0;
    return true;
}

void MenuScripts::SoundonOfCheck() {
    switch (Settings::GetInt(kSoundKey, 0)) {
        case 0:
            Show(OnSprite, 1);
            break;
        case 1:
            Show(OfSprite, 0);
            break;
        default:
            break;  // not a value this switch writes: picture and volume stay as they are
    }
}

// The click is asked for first, while the old volume still holds. With nothing saved the value
// reads as 0: the first press shows OfSprite at volume 0 and saves 1, the next shows OnSprite at
// volume 1 and saves 0.
void MenuScripts::soundOnOfFun() {
    ClickSoundPlay();
    switch (Settings::GetInt(kSoundKey, 0)) {
        case 0:
            if (Show(OfSprite, 0)) Settings::SetInt(kSoundKey, 1);
            break;
        case 1:
            if (Show(OnSprite, 1)) Settings::SetInt(kSoundKey, 0);
            break;
        default:
            break;
    }
}

void MenuScripts::ClickSoundPlay() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClickSound();
}

void MenuScripts::settingPanalOpen() {
    if (NeedObject(settingPanal.get(), "MenuScripts.settingPanalOpen", "settingPanal"))
        settingPanal->SetActive(true);
}

void MenuScripts::settingPanalClose() {
    if (NeedObject(settingPanal.get(), "MenuScripts.settingPanalClose", "settingPanal"))
        settingPanal->SetActive(false);
}

void MenuScripts::MenuAcitiveClose() {
    for (const auto& o : ManuIctivePanal)
        if (o) o->SetActive(false);
}

void MenuScripts::MoreBtnOf() {
    if (NeedObject(MoreGameBtn.get(), "MenuScripts.MoreBtnOf", "MoreGameBtn")) MoreGameBtn->SetActive(false);
}

void MenuScripts::colliderOf() {
    if (ColliderOff* c = ColliderOff::Instance.get())
        c->OffColider();
    else
        Log::Error("MenuScripts.colliderOf: no ColliderOff in the scene");
}

void MenuScripts::colliderOn() {
    if (ColliderOff* c = ColliderOff::Instance.get())
        c->OnCollider();
    else
        Log::Error("MenuScripts.colliderOn: no ColliderOff in the scene");
}

}  // namespace zd
