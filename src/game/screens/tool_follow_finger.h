#pragma once
// Keeps a working washing tool under the finger that presses it: it jumps under the finger when
// pressed and follows it while dragged, so the tool is where the child's finger is.
#include "engine/component.h"
#include "engine/type_registry.h"
#include "ui/ui_event_receiver.h"

namespace zd {

class ToolFollowFinger : public Component, public UIEventReceiver {
    ZD_COMPONENT("ToolFollowFinger")
  public:
    static void Describe(TypeBuilder<ToolFollowFinger>&) {}

    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;

  private:
    void MoveUnderFinger();
};

}  // namespace zd
