#pragma once
// The grow tool: while its button is held, the selected decoration's height rises by 2 each frame. It
// stops at the first height above 300 and stays latched until the decoration is 299 or less again.
#include "engine/component.h"
#include "engine/type_registry.h"
#include "ui/ui_event_receiver.h"

namespace zd {

class ApplyExpand : public Component, public UIEventReceiver {
    ZD_COMPONENT("ApplyExpand")
  public:
    bool gemPressed = false;
    bool afterPressed = false;

    void OnPress(bool pressed) override;
    static void Describe(TypeBuilder<ApplyExpand>& t) {
        t.Field("gemPressed", &ApplyExpand::gemPressed).Field("afterPressed", &ApplyExpand::afterPressed);
    }

  protected:
    void Update() override;
};

}  // namespace zd
