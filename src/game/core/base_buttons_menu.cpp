/*
 * Runs a bar whose menu button sends three other buttons out and back through their position
 * tweens, and restarts a button's scale tween when it is pressed. A press of the menu button
 * disarms it, and toogleEnable has to run before the next press counts. The sound flag lives in
 * the shared GameManager, and the sound button's picture is set from it. The handlers look up the
 * tweens and sprites they need at each press and stop early when one is missing.
 */
#include "game/core/base_buttons_menu.h"

#include "engine/audio.h"
#include "game/core/game_manager.h"
#include "game/core/scene_need.h"
#include "ui/tween_position.h"
#include "ui/tween_scale.h"
#include "ui/ui_button.h"
#include "ui/ui_sprite.h"

namespace zd {

void BaseButtonsMenu::Describe(TypeBuilder<BaseButtonsMenu>& t) {
    t.Field("isNextButtonVisible", &BaseButtonsMenu::isNextButtonVisible)
        .Field("isBackButtonVisible", &BaseButtonsMenu::isBackButtonVisible)
        .Field("MenuButton", &BaseButtonsMenu::MenuButton)
        .Field("HomeButton", &BaseButtonsMenu::HomeButton)
        .Field("ReplayButton", &BaseButtonsMenu::ReplayButton)
        .Field("SoundButton", &BaseButtonsMenu::SoundButton)
        .Field("backButton", &BaseButtonsMenu::backButton)
        .Field("nextButton", &BaseButtonsMenu::nextButton)
        .Method("OnMenuButtonClicked", &BaseButtonsMenu::OnMenuButtonClicked)
        .Method("toogleEnable", &BaseButtonsMenu::toogleEnable)
        .Method("OnHomeButtonClicked", &BaseButtonsMenu::OnHomeButtonClicked)
        .Method("OnReplayButtonClicked", &BaseButtonsMenu::OnReplayButtonClicked)
        .Method("OnSoundButtonClicked", &BaseButtonsMenu::OnSoundButtonClicked)
        .Method("showNextButton", &BaseButtonsMenu::showNextButton)
        .Method("runScaleTween", &BaseButtonsMenu::runScaleTween);
}

void BaseButtonsMenu::Start() {
    isMenuExpanded = false;
    isEnable = true;
    HideUnwantedBackAndNext();
    // The picture follows what is heard: the main menu's switch may have silenced the game before
    // this bar existed, and the flag alone would not know it.
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // Silence sets the flag, but a volume above 0 does not clear it, so a flag set earlier still
    // shows the mute picture.
    if (AudioListener::volume() == 0) gm->isSoundPaused = true;
    if (gm->isSoundPaused) ShowSoundSprite(kMuteSprite);
}

void BaseButtonsMenu::OnDisable() {
    if (isMenuExpanded) OnMenuButtonClicked();
    // A next button brought up by showNextButton is hidden again here, unless isNextButtonVisible
    // is set.
    HideUnwantedBackAndNext();
}

void BaseButtonsMenu::HideUnwantedBackAndNext() {
    // These flags only ever hide: when one is true, its button stays as it was, shown or not.
    if (!isBackButtonVisible && backButton) backButton->SetActive(false);
    if (!isNextButtonVisible && nextButton) nextButton->SetActive(false);
}

void BaseButtonsMenu::OnMenuButtonClicked() {
    if (!isEnable) return;
    isEnable = false;
    const char* h = "BaseButtonsMenu.OnMenuButtonClicked";
    if (!RestartScale(MenuButton.get(), h, "MenuButton")) return;
    std::pair<GameObject*, const char*> fan[] = {{HomeButton.get(), "HomeButton"},
                                                 {ReplayButton.get(), "ReplayButton"},
                                                 {SoundButton.get(), "SoundButton"}};
    // Flipped before the loop, because the new value is the direction for all three tweens: the
    // first press makes it true and plays them forward, the next accepted press plays them back.
    isMenuExpanded = !isMenuExpanded;
    for (auto [button, field] : fan) {
        auto* move = NeedComponent<TweenPosition>(button, h, field);
        if (!move) return;
        move->Play(isMenuExpanded);
    }
    Log::Info("Menu Button Clicked");
}

void BaseButtonsMenu::toogleEnable() {
    // This flips rather than sets: one call after a press re-arms the menu button, and a second
    // call would disarm it again.
    isEnable = !isEnable;
}

void BaseButtonsMenu::OnHomeButtonClicked() {
    if (!RestartScale(HomeButton.get(), "BaseButtonsMenu.OnHomeButtonClicked", "HomeButton")) return;
    Log::Info("Home Button Clicked");
}

void BaseButtonsMenu::OnReplayButtonClicked() {
    if (!RestartScale(ReplayButton.get(), "BaseButtonsMenu.OnReplayButtonClicked", "ReplayButton")) return;
    Log::Info("Replay Button Clicked");
}

void BaseButtonsMenu::OnSoundButtonClicked() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // The flag flips first and the picture follows the new value: from false it becomes true and
    // the button shows kMuteSprite.
    gm->isSoundPaused = !gm->isSoundPaused;
    if (!ShowSoundSprite(gm->isSoundPaused ? kMuteSprite : kSoundSprite)) return;
    RestartScale(SoundButton.get(), "BaseButtonsMenu.OnSoundButtonClicked", "SoundButton");
}

bool BaseButtonsMenu::ShowSoundSprite(const char* sprite) {
    const char* h = "BaseButtonsMenu.OnSoundButtonClicked";
    auto* widget = NeedComponent<UISprite>(SoundButton.get(), h, "SoundButton");
    if (!widget) return false;
    widget->spriteName = sprite;
    auto* button = NeedComponent<UIButton>(SoundButton.get(), h, "SoundButton");
    if (!button) return false;
    // All four state pictures change together, so no state of the button still names the old one.
    button->normalSprite = button->hoverSprite = button->pressedSprite = button->disabledSprite = sprite;
    return true;
}

void BaseButtonsMenu::showNextButton() {
    if (NeedObject(nextButton.get(), "BaseButtonsMenu.showNextButton", "nextButton"))
        nextButton->SetActive(true);
}

void BaseButtonsMenu::runScaleTween(GameObject* object) {
    RestartScale(object, "BaseButtonsMenu.runScaleTween", "object");
}

bool BaseButtonsMenu::RestartScale(GameObject* object, const char* handler, const char* field) {
    auto* tween = NeedComponent<TweenScale>(object, handler, field);
    // False tells the click handlers to stop, so a button without a scale tween logs no click.
    if (!tween) return false;
    // Forward first, so that the beginning is the start of the forward run.
    tween->PlayForward();
    tween->ResetToBeginning();
    return true;
}

}  // namespace zd
