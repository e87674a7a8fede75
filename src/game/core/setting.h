#pragma once
// The handlers behind a screen's common controls: home, replay, the master sound button and the
// camera, plus a second fan of buttons (`buttons`) that slide out and become pressable together.
#include <vector>

#include "engine/component.h"
#include "engine/type_registry.h"

namespace zd {

class Setting : public Component {
    ZD_COMPONENT("Setting")
  public:
    /// The service that takes the photo; reached by name so this bar does not depend on it.
    static constexpr const char* kPhotoService = "CaptureGalleryScreenshot";

    std::vector<Ref<GameObject>> buttons;
    bool flag = false;
    Ref<GameObject> musicOn;
    Ref<GameObject> musicOff;

    /// Slides the fan out (colliders on) or back (colliders off).
    void OnClick();
    /// Asks the photo service for TakeScreenshot; an error line when the game has none.
    void OnCameraButtonClicked();
    /// Releases unused resources, restarts the washing order and pops to the main menu.
    void HomeBtnCallBack();
    /// Pops to the current state, which restarts the screen.
    void RetryBtnCallBack();
    /// Flips the master volume between 1 and 0 and the button's face; nothing is saved.
    void SoundOnBtnCallBack();

    static void Describe(TypeBuilder<Setting>& t);

  protected:
    void Start() override;

  private:
    void ShowFaces(bool soundOn);
};

}  // namespace zd
