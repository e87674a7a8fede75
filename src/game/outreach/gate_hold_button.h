#pragma once
// The button of the grown-up check that must be held: it tells the check when a finger goes down on
// it, and when that finger comes up or slides off it (the hold then starts again from nothing).
#include "engine/component.h"
#include "engine/object.h"
#include "engine/type_registry.h"
#include "ui/ui_event_receiver.h"

namespace zd {

class GrownUpGate;

class GateHoldButton : public Component, public UIEventReceiver {
    ZD_COMPONENT("GateHoldButton")
  public:
    Ref<GrownUpGate> gate;

    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;

    static void Describe(TypeBuilder<GateHoldButton>& t) { t.Field("gate", &GateHoldButton::gate); }

  private:
    GrownUpGate* Gate() const;
    bool holding_ = false;
};

}  // namespace zd
