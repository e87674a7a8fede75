#pragma once
// Runs handlers bound in the scene when a finger goes down on its object and when it comes up again
// (or the press is cancelled): a washing tool starts its sound loop on press and stops it on release.
#include <vector>

#include "engine/component.h"
#include "engine/field_traits.h"
#include "ui/ui_event_receiver.h"

namespace zd {

class UIEventTrigger : public Component, public UIEventReceiver {
    ZD_COMPONENT("UIEventTrigger")
  public:
    std::vector<MethodCall> onPress;
    std::vector<MethodCall> onRelease;

    static void Describe(TypeBuilder<UIEventTrigger>& t);

    void OnPress(bool pressed) override;
};

}  // namespace zd
