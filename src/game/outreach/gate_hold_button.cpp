#include "game/outreach/gate_hold_button.h"

#include "game/outreach/grown_up_gate.h"
#include "ui/ui_event_system.h"

namespace zd {

GrownUpGate* GateHoldButton::Gate() const {
    return gate ? gate.get() : GrownUpGate::Instance();
}

void GateHoldButton::OnPress(bool pressed) {
    holding_ = pressed;
    if (GrownUpGate* g = Gate()) g->SetHeld(pressed);
}

void GateHoldButton::OnDrag(Vector2) {
    // The pressed button keeps the finger's drags; once the finger is off it, the hold is over.
    UIEventSystem* events = UIEventSystem::current;
    if (!holding_ || !events || events->Pick(UIEventSystem::currentScreenPosition) == gameObject()) return;
    holding_ = false;
    if (GrownUpGate* g = Gate()) g->SetHeld(false);
}

}  // namespace zd
