/*
 * Handles a screen's shared buttons mostly by passing the work on: sound goes to the master
 * volume, home and replay to the navigation controller, and photos to a service found by its type
 * name. The sound button's face is taken from the current volume, not from a saved setting. The
 * one piece of state changed here is flag, which remembers which way the buttons last moved.
 */
#include "game/core/setting.h"

#include "engine/audio.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "game/core/game_manager.h"
#include "game/core/game_navigation_controller.h"
#include "game/core/scene_need.h"
#include "ui/tween_position.h"

namespace zd {

void Setting::Describe(TypeBuilder<Setting>& t) {
    t.Field("buttons", &Setting::buttons)
        .Field("musicOn", &Setting::musicOn)
        .Field("musicOff", &Setting::musicOff)
        .Method("OnClick", &Setting::OnClick)
        .Method("OnCameraButtonClicked", &Setting::OnCameraButtonClicked)
        .Method("HomeBtnCallBack", &Setting::HomeBtnCallBack)
        .Method("RetryBtnCallBack", &Setting::RetryBtnCallBack)
        .Method("SoundOnBtnCallBack", &Setting::SoundOnBtnCallBack);
}

void Setting::Start() {
    ShowFaces(AudioListener::volume() != 0);
}

void Setting::ShowFaces(bool soundOn) {
    if (musicOff) musicOff->SetActive(!soundOn);
    if (musicOn) musicOn->SetActive(soundOn);
}

// Any volume other than 0 counts as on, so a volume of 0.5 goes to 0 on the first press and to 1,
// not 0.5, on the second.
void Setting::SoundOnBtnCallBack() {
    bool wasOn = AudioListener::volume() != 0;
    AudioListener::SetVolume(wasOn ? 0.0f : 1.0f);
    ShowFaces(!wasOn);
}

// The target is worked out once from flag, so all buttons in a pass move the same way: flag starts
// false, the first press plays them out and the second plays them back. Both components are looked
// up before either is used, so a button never moves without its collider following. A button
// lacking one ends the pass, and those before it keep their new position.
void Setting::OnClick() {
    const char* h = "Setting.OnClick";
    const bool out = !flag;
    for (const auto& b : buttons) {
        auto* move = NeedComponent<TweenPosition>(b.get(), h, "buttons");
        if (!move) return;
        auto* collider = NeedComponent<Collider>(b.get(), h, "buttons");
        if (!collider) return;
        move->Play(out);
        collider->SetEnabled(out);
        flag = out;  // set inside the pass: with no buttons it stays as it was
    }
}

void Setting::OnCameraButtonClicked() {
    Scene& scene = Scene::Current();
    for (GameObject* o : scene.Objects()) {
        // Destroyed objects and templates are passed over, so the request goes to a live copy of
        // the service.
        if (o->IsDestroyed() || o->isTemplate()) continue;
        for (const auto& c : o->components())
            if (!c->IsDestroyed() && std::string(c->GetTypeName()) == kPhotoService) {
                TypeRegistry::Get().Call(*c, "TakeScreenshot");
                return;
            }
    }
    // The photo service makes itself when first asked for, as single-instance services do.
    if (!TypeRegistry::Get().Find(kPhotoService)) {
        Log::Error(std::string("Setting.OnCameraButtonClicked: no ") + kPhotoService +
                   " in this game; no photo taken");
        return;
    }
    // The holder is made only once the type is known to be registered, so a game without the
    // service gains no empty object. It is marked to survive scene loads before the service is
    // added.
    GameObject* holder = GameObject::Create(std::string("(singleton) ") + kPhotoService);
    scene.DontDestroyOnLoad(holder);
    if (Component* service = holder->AddComponent(kPhotoService))
        TypeRegistry::Get().Call(*service, "TakeScreenshot");
}

// The steps do not depend on each other: without a GameManager the order is not reset, but the pop
// still happens.
void Setting::HomeBtnCallBack() {
    Resources::UnloadUnusedAssets();
    if (GameManager* gm = GameManager::Instance()) gm->washingTableSequence = 0;
    if (auto* nav = GameNavigationController::Instance()) nav->PopMenuToState(GameState::MainMenu);
}

// The top state is read at the moment of the press, so the same handler works on whichever screen
// is in front.
void Setting::RetryBtnCallBack() {
    if (auto* nav = GameNavigationController::Instance()) nav->PopMenuToState(nav->NavigationStackPeek());
}

}  // namespace zd
