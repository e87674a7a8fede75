#pragma once
// The turn-right tool: while its button is held, the selected decoration turns 8 degrees a frame
// clockwise; a full turn starts over from 0.
#include "engine/component.h"
#include "engine/type_registry.h"
#include "ui/ui_event_receiver.h"

namespace zd {

class ApplyRightRotation : public Component, public UIEventReceiver {
    ZD_COMPONENT("ApplyRightRotation")
  public:
    bool contractPressed = false;
    bool afterPressed = false;

    void OnPress(bool pressed) override;
    static void Describe(TypeBuilder<ApplyRightRotation>& t) {
        t.Field("contractPressed", &ApplyRightRotation::contractPressed)
            .Field("afterPressed", &ApplyRightRotation::afterPressed);
    }

  protected:
    void Update() override;
};

}  // namespace zd
