#include "ui/ui_event_trigger.h"

#include "engine/type_registry.h"

namespace zd {

void UIEventTrigger::Describe(TypeBuilder<UIEventTrigger>& t) {
    t.Field("onPress", &UIEventTrigger::onPress).Field("onRelease", &UIEventTrigger::onRelease);
}

void UIEventTrigger::OnPress(bool pressed) {
    // A copy: a handler may change the lists.
    const std::vector<MethodCall> calls = pressed ? onPress : onRelease;
    for (const MethodCall& c : calls) c.Invoke();
}

}  // namespace zd
