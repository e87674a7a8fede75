#pragma once
// The turn-left tool: while its button is held, the selected decoration turns 8 degrees a frame
// counter-clockwise; a full turn starts over from 0.
#include "engine/component.h"
#include "engine/type_registry.h"
#include "ui/ui_event_receiver.h"

namespace zd {

class ApplyLeftRotation : public Component, public UIEventReceiver {
    ZD_COMPONENT("ApplyLeftRotation")
  public:
    bool contractPressed = false;
    bool afterPressed = false;

    void OnPress(bool pressed) override;
    static void Describe(TypeBuilder<ApplyLeftRotation>& t) {
        t.Field("contractPressed", &ApplyLeftRotation::contractPressed)
            .Field("afterPressed", &ApplyLeftRotation::afterPressed);
    }

  protected:
    void Update() override;
};

}  // namespace zd
