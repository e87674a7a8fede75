/*
 * Passes press and release to the check set in "gate", or else to the scene's, and ignores them
 * when neither exists.
 */
#include "game/outreach/gate_hold_button.h"

#include "game/outreach/grown_up_gate.h"

namespace zd {

void GateHoldButton::OnPress(bool pressed) {
    if (GrownUpGate* g = gate ? gate.get() : GrownUpGate::Instance()) g->SetHeld(pressed);
}

}  // namespace zd
