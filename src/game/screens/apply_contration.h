#pragma once
// The shrink tool: while its button is held, the selected decoration's height drops by 2 each frame. It
// stops at the first height below 50 and stays latched until the decoration is 51 or more again.
#include "engine/component.h"
#include "engine/type_registry.h"
#include "ui/ui_event_receiver.h"

namespace zd {

class ApplyContration : public Component, public UIEventReceiver {
    ZD_COMPONENT("ApplyContration")
  public:
    bool contractPressed = false;
    bool afterPressed = false;

    void OnPress(bool pressed) override;
    static void Describe(TypeBuilder<ApplyContration>& t) {
        t.Field("contractPressed", &ApplyContration::contractPressed)
            .Field("afterPressed", &ApplyContration::afterPressed);
    }

  protected:
    void Update() override;
};

}  // namespace zd
