#pragma once
// The photo step's camera button: a short white flash with the buttons hidden, the picture taken the
// moment the flash goes off (so it shows the hand alone), then the buttons come back.
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/type_registry.h"

namespace zd {

class CaptureScreenShot : public Component {
    ZD_COMPONENT("CaptureScreenShot")
  public:
    Ref<GameObject> cameraFlashObject;
    std::vector<Ref<GameObject>> buttons;

    /// Flash on, buttons off; the flash goes off (and the picture is taken) 0.2 s later and the
    /// buttons come back 0.35 s after the press.
    void CameraBtnClick();
    void SetCameraFlashOff();
    void EnableButtons();

    static void Describe(TypeBuilder<CaptureScreenShot>& t) {
        t.Field("cameraFlashObject", &CaptureScreenShot::cameraFlashObject)
            .Field("buttons", &CaptureScreenShot::buttons)
            .Method("CameraBtnClick", &CaptureScreenShot::CameraBtnClick)
            .Method("SetCameraFlashOff", &CaptureScreenShot::SetCameraFlashOff)
            .Method("EnableButtons", &CaptureScreenShot::EnableButtons);
    }
};

}  // namespace zd
