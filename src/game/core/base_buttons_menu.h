#pragma once
// The button bar of a salon screen: a menu button that fans out the home, replay and sound buttons,
// plus optional back and next buttons. It only animates and logs; what home, replay and sound do
// comes from the Setting handlers the scene binds to the same buttons.
#include "engine/component.h"
#include "engine/type_registry.h"

namespace zd {

class BaseButtonsMenu : public Component {
    ZD_COMPONENT("BaseButtonsMenu")
  public:
    static constexpr const char* kSoundSprite = "button_sound";
    static constexpr const char* kMuteSprite = "button_mute";

    bool isMenuExpanded = false;
    bool isEnable = true;
    bool isNextButtonVisible = false;
    bool isBackButtonVisible = false;
    Ref<GameObject> MenuButton;
    Ref<GameObject> HomeButton;
    Ref<GameObject> ReplayButton;
    Ref<GameObject> SoundButton;
    Ref<GameObject> backButton;
    Ref<GameObject> nextButton;

    /// Fans the home, replay and sound buttons out or folds them; ignored until toogleEnable re-arms
    /// the menu button after a press.
    void OnMenuButtonClicked();
    void toogleEnable();
    void OnHomeButtonClicked();
    void OnReplayButtonClicked();
    /// Flips the play state's sound-button flag and the sound button's picture.
    void OnSoundButtonClicked();
    void showNextButton();
    /// Restarts the object's scale tween from its beginning (error line when it has none).
    void runScaleTween(GameObject* object);

    static void Describe(TypeBuilder<BaseButtonsMenu>& t);

  protected:
    void Start() override;
    void OnDisable() override;

  private:
    void HideUnwantedBackAndNext();
    bool ShowSoundSprite(const char* sprite);
    bool RestartScale(GameObject* object, const char* handler, const char* field);
};

}  // namespace zd
